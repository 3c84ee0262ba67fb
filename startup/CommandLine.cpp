#include "CommandLine.h"

#include "ModeDispatch.h"
#include "store/SettingsTable.h"

#include <QRegularExpression>

namespace canvasfall {

namespace {

const QString WindowIdOption = QStringLiteral("window-id");
const QString RootOption = QStringLiteral("root");
const QString HelpOption = QStringLiteral("help");
const QString VersionOption = QStringLiteral("version");

// The option's name without its one or two leading dashes; empty for anything else.
QString optionName(const QString& argument)
{
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(u'-'))
        return argument.mid(1);
    return {};
}

bool isOption(const QString& argument)
{
    return argument.startsWith(u'-');
}

// The value of a numeric option, when it is a whole number inside the range the dialog offers
// for its setting: a run must never get a value the dialog could not have stored.
std::optional<int> numberInRange(const QString& text, const SettingSpec& setting)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < setting.minimum || value > setting.maximum)
        return std::nullopt;
    return static_cast<int>(value);
}

QString rangeText(const SettingSpec& setting)
{
    return QStringLiteral("a whole number from %1 to %2").arg(setting.minimum).arg(setting.maximum);
}

// Only a run paints, so only a run can use a window or the options that stand in for settings.
bool switchOpensARun(const QStringList& switchWords)
{
    const DesktopFacts noFacts { [] { return false; }, [] { return false; } };
    const Mode mode = chooseMode(switchWords, noFacts).mode;
    return mode == Mode::Run || mode == Mode::None;
}

} // namespace

std::optional<unsigned long> parseWindowId(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression hex(QStringLiteral("^0[xX]([0-9a-fA-F]+)$"));
    const QString trimmed = text.trimmed();
    bool ok = false;
    qulonglong value = 0;
    if (decimal.match(trimmed).hasMatch()) {
        value = trimmed.toULongLong(&ok, 10);
    } else if (const QRegularExpressionMatch match = hex.match(trimmed); match.hasMatch()) {
        value = match.captured(1).toULongLong(&ok, 16);
    }
    if (!ok || value == 0 || value > 0xFFFFFFFFULL)
        return std::nullopt;
    return static_cast<unsigned long>(value);
}

CommandLine parseCommandLine(
    const QStringList& arguments, const std::optional<QString>& xscreensaverWindow)
{
    CommandLine result;
    bool root = false;
    std::optional<unsigned long> windowId;
    QString firstRunOption; // as written, for the message when no run uses it

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!isOption(argument)) {
            result.switchWords.append(argument);
            continue;
        }
        const QString name = optionName(argument);
        const bool hasValue = i + 1 < arguments.size();

        if (name == HelpOption) {
            result.help = true;
            continue;
        }
        if (name == VersionOption) {
            result.version = true;
            continue;
        }
        if (firstRunOption.isEmpty())
            firstRunOption = argument;
        if (name == RootOption) {
            root = true;
        } else if (name == WindowIdOption) {
            if (!hasValue) {
                result.error = QStringLiteral("%1 needs a window id").arg(argument);
                return result;
            }
            windowId = parseWindowId(arguments[++i]);
            if (!windowId) {
                result.error = QStringLiteral("%1: \"%2\" is not a window id (decimal or 0x hex)")
                                   .arg(argument, arguments[i]);
                return result;
            }
        } else if (const OverrideOption* option = findOverrideOption(name.toStdString())) {
            if (option->fixedValue) {
                result.overrides.set(option->key, option->fixedValue);
                continue;
            }
            const SettingSpec* setting = findSetting(option->key);
            Q_ASSERT(setting);
            if (!hasValue) {
                result.error = QStringLiteral("%1 needs %2").arg(argument, rangeText(*setting));
                return result;
            }
            const QString& text = arguments[++i];
            const std::optional<int> value = numberInRange(text, *setting);
            if (!value) {
                result.error = QStringLiteral("%1 needs %2, not \"%3\"")
                                   .arg(argument, rangeText(*setting), text);
                return result;
            }
            result.overrides.set(option->key, std::to_string(*value));
        } else {
            result.error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return result;
        }
    }

    if (!firstRunOption.isEmpty() && !switchOpensARun(result.switchWords)) {
        result.error = QStringLiteral("%1 is for a run, not for \"%2\"")
                           .arg(firstRunOption, result.switchWords.join(u' ').trimmed());
        return result;
    }

    if (windowId) {
        result.placement = Placement::HostWindow;
        result.windowId = *windowId;
    } else if (root && xscreensaverWindow) {
        windowId = parseWindowId(*xscreensaverWindow);
        if (!windowId) {
            result.error = QStringLiteral("XSCREENSAVER_WINDOW=\"%1\" is not a window id")
                               .arg(*xscreensaverWindow);
            return result;
        }
        result.placement = Placement::HostWindow;
        result.windowId = *windowId;
    } else if (root) {
        result.placement = Placement::RootWindow;
    }
    return result;
}

QString usageText(const QString& programName)
{
    QString text = QStringLiteral(
        "Usage: %1 [switch] [option...]\n"
        "\n"
        "Canvasfall paints your pictures onto the screen, region by region.\n"
        "\n"
        "Switches (case does not matter; only the first two characters count):\n"
        "  (none), /s        run the screensaver full screen\n"
        "  /p ID, /p:ID      show the preview inside the host's window ID (decimal)\n"
        "  /c, /c:ID, /c ID  open the settings dialog\n"
        "  /a                password: locking belongs to the system's screen locker\n"
        "\n"
        "Any other switch ends the program at once. A \"/s\" run while another instance is\n"
        "running ends at once, unless a window titled \"Display Properties\" is open.\n"
        "\n"
        "While it runs, any key other than S, N and Q ends it (S starts the music, N skips to\n"
        "the next song, Q stops the music), as do a click outside the picture, a double-click\n"
        "on it, or a few mouse movements outside it.\n"
        "\n"
        "Options (one or two leading dashes, before or after the switch):\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "  --root             paint in the window named by XSCREENSAVER_WINDOW, or in the\n"
        "                     root window when it is not set\n"
        "  --window-id ID     paint in window ID (decimal or 0x hex); wins over --root\n"
        "  --idle             watch for idleness and start a run after IdleMinutes without\n"
        "                     input (alone on the command line)\n"
        "  In a host's window the run takes no input and ends on SIGTERM.\n"
        "\n"
        "Options for one run, with or without /s, --root or --window-id (not stored):\n")
                       .arg(programName);
    for (const OverrideOption& option : overrideOptions()) {
        const QString form = option.fixedValue
            ? QStringLiteral("--%1").arg(QLatin1String(option.name))
            : QStringLiteral("--%1 N").arg(QLatin1String(option.name));
        QString meaning = QLatin1String(option.meaning);
        const SettingSpec* setting = findSetting(option.key);
        if (!option.fixedValue && setting)
            meaning = QStringLiteral("%1 to %2: %3")
                          .arg(setting->minimum)
                          .arg(setting->maximum)
                          .arg(meaning);
        text += QStringLiteral("  %1%2\n").arg(form.leftJustified(19), meaning);
    }
    text += QStringLiteral(
        "\n"
        "Any other argument that begins with a dash, or a value outside its range, ends the\n"
        "program with status 2 and a line that names it.\n"
        "\n"
        "Environment:\n"
        "  CANVASFALL_DATA_DIR   folder of List.txt, default.jpg and 1.mid..10.mid\n"
        "  CANVASFALL_SHARE_DIR  folder of the installed defaults\n"
        "  XDG_CONFIG_HOME       the settings live in Canvasfall/Canvasfall.ini below it\n"
        "  XSCREENSAVER_WINDOW   the window --root paints in\n");
    return text;
}

QString versionText()
{
    return QStringLiteral("canvasfall " CANVASFALL_VERSION "\n");
}

} // namespace canvasfall
