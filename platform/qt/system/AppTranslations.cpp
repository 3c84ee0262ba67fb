/*
 * Loads the program's and Qt's translations for a language. When the program's loads, it also
 * serves the cores through setTranslator until destruction. install() later gives both to the
 * application, and translated() reaches the cores' translate as a QString.
 */
#include "AppTranslations.h"

#include "store/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#ifndef CANVASFALL_INSTALLED_TRANSLATIONS_DIR
#define CANVASFALL_INSTALLED_TRANSLATIONS_DIR "/usr/share/canvasfall/translations"
#endif

namespace canvasfall {

AppTranslations::AppTranslations(const QLocale& language, const QString& folder)
{
    // load() tries the language's forms from the most particular, "canvasfall_de_DE.qm" before
    // "canvasfall_de.qm", in the order of the person's preferred languages.
    m_programLoaded
        = m_program.load(language, QStringLiteral("canvasfall"), QStringLiteral("_"), folder);
    // Qt's own texts come from Qt's translations folder, whatever folder is given.
    m_qtLoaded = m_qt.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_programLoaded) {
        // The lambda captures this, so the destructor must remove it before m_program goes away.
        setTranslator([this](const char* context, const char* source) {
            return m_program.translate(context, source).toStdString();
        });
    }
}

AppTranslations::~AppTranslations()
{
    // Only a translator this object set is removed.
    if (m_programLoaded)
        setTranslator({});
}

void AppTranslations::install()
{
    if (m_qtLoaded)
        QCoreApplication::installTranslator(&m_qt);
    // Qt searches the most recently installed translator first, so the program's texts win over
    // Qt's.
    if (m_programLoaded)
        QCoreApplication::installTranslator(&m_program);
}

QString translated(const char* context, const char* source)
{
    return QString::fromStdString(translate(context, source));
}

QString AppTranslations::defaultFolder()
{
    // The canonical path of /proc/self/exe is the folder of the running program, with links
    // resolved.
    const QString beside = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()
        + QStringLiteral("/translations");
    if (QFileInfo(beside).isDir())
        return beside;
    return QStringLiteral(CANVASFALL_INSTALLED_TRANSLATIONS_DIR);
}

} // namespace canvasfall
