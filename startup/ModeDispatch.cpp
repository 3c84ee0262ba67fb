#include "ModeDispatch.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace canvasfall {

QString normaliseCommandLine(const QStringList& arguments)
{
    return arguments.join(u' ').trimmed().toLower();
}

QString switchOf(const QString& normalisedCommandLine)
{
    return normalisedCommandLine.left(2);
}

unsigned long windowIdFromTail(const QString& normalisedCommandLine)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$)"));
    for (qsizetype length = normalisedCommandLine.size(); length >= 1; --length) {
        const QString tail = normalisedCommandLine.right(length);
        if (!number.match(tail).hasMatch())
            continue;
        const double value = std::nearbyint(tail.trimmed().toDouble());
        if (value < 0 || value > std::numeric_limits<quint32>::max())
            return 0;
        return static_cast<unsigned long>(value);
    }
    return 0;
}

ModeChoice chooseMode(const QStringList& arguments, const DesktopFacts& facts)
{
    const QString commandLine = normaliseCommandLine(arguments);
    const QString choice = switchOf(commandLine);

    if (choice == u"/s" && !facts.hostDialogOpen() && facts.anotherInstanceRunning())
        return { Mode::None, 0 };

    if (choice.isEmpty() || choice == u"/s")
        return { Mode::Run, 0 };
    if (choice == u"/p")
        return { Mode::Preview, windowIdFromTail(commandLine) };
    if (choice == u"/c")
        return { Mode::Configure, 0 };
    if (choice == u"/a")
        return { Mode::Password, 0 };
    return { Mode::None, 0 };
}

} // namespace canvasfall
