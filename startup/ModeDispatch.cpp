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

bool asksForHelp(const QStringList& arguments)
{
    return arguments.size() == 1 && arguments.front() == QLatin1String("--help");
}

QString usageText(const QString& programName)
{
    return QStringLiteral(
        "Usage: %1 [switch]\n"
        "\n"
        "Canvasfall paints your pictures onto the screen, region by region.\n"
        "\n"
        "Switches (case does not matter; only the first two characters count):\n"
        "  (none), /s        run the screensaver full screen\n"
        "  /p ID, /p:ID      show the preview inside the host's window ID (decimal)\n"
        "  /c, /c:ID, /c ID  open the settings dialog\n"
        "  /a                password: locking belongs to the system's screen locker\n"
        "  --idle            watch for idleness and start a run after IdleMinutes without input\n"
        "  --help            show this text\n"
        "\n"
        "Any other switch ends the program at once. A \"/s\" run while another instance is\n"
        "running ends at once, unless a window titled \"Display Properties\" is open.\n"
        "\n"
        "While it runs, any key other than S, N and Q ends it (S starts the music, N skips to\n"
        "the next song, Q stops the music), as do a click outside the picture, a double-click\n"
        "on it, or a few mouse movements outside it.\n"
        "\n"
        "Environment:\n"
        "  CANVASFALL_DATA_DIR   folder of List.txt, default.jpg and 1.mid..10.mid\n"
        "  CANVASFALL_SHARE_DIR  folder of the installed defaults\n"
        "  XDG_CONFIG_HOME       the settings live in Canvasfall/Canvasfall.ini below it\n")
        .arg(programName);
}

} // namespace canvasfall
