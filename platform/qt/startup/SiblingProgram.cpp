#include "SiblingProgram.h"

#include "platform/qt/system/AppTranslations.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace canvasfall {

QString siblingProgramPath(const QString& name)
{
    // The kernel's link to this process's executable; unlike argv[0] it holds when the program
    // was found through PATH, and it needs no QCoreApplication.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(self).absolutePath() + u'/' + name;
}

QString execSibling(const QString& name, const QStringList& arguments)
{
    const QString path = siblingProgramPath(name);
    const QByteArray program = QFile::encodeName(path);
    std::vector<QByteArray> words { program };
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(program.constData(), argv.data());
    return translated("SiblingProgram", "cannot start %1: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace canvasfall
