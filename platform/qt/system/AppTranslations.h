#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace canvasfall {

// The program's texts and Qt's own (the standard dialogs' buttons and labels) in the person's
// language. Made at the start of main, before the command line is read, so that even "--help"
// and a usage error speak it; the cores translate through it from then on, and the Qt shell once
// install() has handed it to the application. English needs no translation: for it, and for a
// language without one, every text stays as written.
class AppTranslations {
public:
    explicit AppTranslations(
        const QLocale& language = QLocale::system(), const QString& folder = defaultFolder());
    ~AppTranslations();
    AppTranslations(const AppTranslations&) = delete;
    AppTranslations& operator=(const AppTranslations&) = delete;

    // Lets QCoreApplication::translate and Qt's own dialogs use them; the application must exist.
    void install();

    // Whether the program's own translation for the language was found.
    bool programTranslated() const { return m_programLoaded; }
    bool qtTranslated() const { return m_qtLoaded; }

    // Where the program's translations are: a "translations" folder beside the program when
    // there is one (the build tree), else the one installed with the program.
    static QString defaultFolder();

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_programLoaded = false;
    bool m_qtLoaded = false;
};

// A text of the shell in the person's language, as translate() gives the cores' texts; unlike
// QCoreApplication::translate it needs no application, so lines printed before one exists are
// translated too. The translators' tools know it as another spelling of translate().
QString translated(const char* context, const char* source);

} // namespace canvasfall
