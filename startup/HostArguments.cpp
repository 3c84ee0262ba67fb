/*
 * Reads the option forms of a Linux screensaver host with Qt strings. parseHostArguments sorts
 * each argument by its dash-stripped name, consumes the value after --window-id and after the
 * override options that take a number, and settles the placement only after the loop.
 * isHostCommandLine looks at the first argument alone to decide whether these forms apply.
 * hostUsageText lists the override table's options with their ranges.
 */
#include "HostArguments.h"

#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <QRegularExpression>

namespace canvasfall {

namespace {

const QString WindowIdOption = QStringLiteral("window-id");
const QString RootOption = QStringLiteral("root");
const QString HelpOption = QStringLiteral("help");

// The option's name without its one or two leading dashes; empty for anything else.
QString optionName(const QString& argument)
{
    // The double dash is tested first; otherwise "--root" would become "-root".
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(u'-'))
        return argument.mid(1);
    return {};
}

// The names parseHostArguments handles other than by "unknown option"; isHostCommandLine uses this
// to recognise a host's command line.
bool isKnownOption(const QString& name)
{
    return name == WindowIdOption || name == RootOption || name == HelpOption
        || findOverrideOption(name) != nullptr;
}

} // namespace

std::optional<unsigned long> parseWindowId(const QString& text)
{
    // Both expressions are compiled once and anchored, so the id must be all decimal digits, or
    // "0x"/"0X" followed by hex digits. Anything else leaves ok false and is refused.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression hex(QStringLiteral("^0[xX]([0-9a-fA-F]+)$"));
    const QString trimmed = text.trimmed();
    bool ok = false;
    qulonglong value = 0;
    if (decimal.match(trimmed).hasMatch()) {
        // toULongLong clears ok on overflow. Values above 0xFFFFFFFF, and 0 itself (for example
        // "0x0"), are refused by the test below.
        value = trimmed.toULongLong(&ok, 10);
    } else if (const QRegularExpressionMatch match = hex.match(trimmed); match.hasMatch()) {
        value = match.captured(1).toULongLong(&ok, 16);
    }
    if (!ok || value == 0 || value > 0xFFFFFFFFULL)
        return std::nullopt;
    return static_cast<unsigned long>(value);
}

bool isHostCommandLine(const QStringList& arguments)
{
    // Only the first argument decides: "/s --root" is not a host command line, and an empty list
    // never is.
    return !arguments.isEmpty() && isKnownOption(optionName(arguments.front()));
}

HostArguments parseHostArguments(
    const QStringList& arguments, const std::optional<QString>& xscreensaverWindow)
{
    HostArguments result;
    bool root = false;
    std::optional<unsigned long> windowId;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString name = optionName(argument);
        const bool hasValue = i + 1 < arguments.size();

        // --help does not stop the loop, so a later bad option still returns its error.
        if (name == RootOption) {
            root = true;
        } else if (name == HelpOption) {
            result.help = true;
        } else if (name == WindowIdOption) {
            if (!hasValue) {
                result.error = QStringLiteral("%1 needs a window id").arg(argument);
                return result;
            }
            // ++i consumes the value. A later --window-id replaces an earlier one.
            windowId = parseWindowId(arguments[++i]);
            if (!windowId) {
                result.error = QStringLiteral("%1: \"%2\" is not a window id (decimal or 0x hex)")
                                   .arg(argument, arguments[i]);
                return result;
            }
        } else if (const OverrideOption* option = findOverrideOption(name)) {
            if (option->fixedValue) {
                result.overrides.set(QLatin1String(option->key), QLatin1String(option->fixedValue));
                continue;
            }
            // The value is checked only as a 16-bit number, not against the setting's range, and
            // on failure it is not consumed. The stored text is the argument trimmed, not the
            // parsed number.
            if (!hasValue || !toInt16(arguments[i + 1])) {
                result.error
                    = QStringLiteral("%1 needs a whole number from -32768 to 32767").arg(argument);
                return result;
            }
            result.overrides.set(QLatin1String(option->key), arguments[++i].trimmed());
        } else {
            result.error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return result;
        }
    }

    // Settled after the loop, so --window-id wins over --root in any order. XSCREENSAVER_WINDOW
    // counts only with --root.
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

QString hostUsageText()
{
    QString text = QStringLiteral(
        "Forms for a Linux screensaver host (one or two leading dashes):\n"
        "  --root             paint in the window named by XSCREENSAVER_WINDOW, or in the\n"
        "                     root window when it is not set\n"
        "  --window-id ID     paint in window ID (decimal or 0x hex); wins over --root\n"
        "  In a host's window the run takes no input and ends on SIGTERM.\n"
        "\n"
        "Options for one run (they are not stored):\n");
    for (const OverrideOption& option : overrideOptions()) {
        const QString form = option.fixedValue
            ? QStringLiteral("--%1").arg(QLatin1String(option.name))
            : QStringLiteral("--%1 N").arg(QLatin1String(option.name));
        QString meaning = QLatin1String(option.meaning);
        const SettingSpec* setting = findSetting(QLatin1String(option.key));
        if (!option.fixedValue && setting)
            meaning += QStringLiteral(", %1 to %2").arg(setting->minimum).arg(setting->maximum);
        // leftJustified pads the form to 19 characters and does not cut a longer form.
        text += QStringLiteral("  %1%2\n").arg(form.leftJustified(19), meaning);
    }
    return text;
}

} // namespace canvasfall
