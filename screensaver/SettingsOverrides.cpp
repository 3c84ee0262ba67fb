#include "SettingsOverrides.h"

#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <array>

namespace canvasfall {

namespace {

constexpr std::array<OverrideOption, 9> Options { {
    { "technique", Key::Paint, nullptr, "painting technique" },
    { "filter", Key::Filter, nullptr, "brightness filter, 0 paints pixel by pixel" },
    { "speed", Key::Speed, nullptr, "painting speed" },
    { "delay", Key::Delay, nullptr, "seconds a finished picture stays" },
    { "background", Key::BG, nullptr, "background colour, 0 white, 1 black, 2 grey" },
    { "clock", Key::Calendar, "1", "show the date and time" },
    { "no-clock", Key::Calendar, "0", "no date and time" },
    { "music", Key::Music, "1", "play the songs" },
    { "no-music", Key::Music, "0", "no music" },
} };

} // namespace

std::span<const OverrideOption> overrideOptions()
{
    return Options;
}

const OverrideOption* findOverrideOption(std::string_view name)
{
    for (const OverrideOption& option : Options) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

void SettingsOverrides::set(const std::string& key, const std::string& value)
{
    m_values.insert(QString::fromStdString(key).toLower(), QString::fromStdString(value));
}

std::optional<QString> SettingsOverrides::value(const QString& key) const
{
    const auto found = m_values.constFind(key.toLower());
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

QString SettingsOverrides::read(
    const SettingsStore& store, const QString& key, const QString& defaultText) const
{
    if (const std::optional<QString> given = value(key))
        return *given;
    return store.read(key, defaultText);
}

std::optional<qint16> SettingsOverrides::readInt16(
    const SettingsStore& store, const QString& key, const QString& defaultText) const
{
    if (const std::optional<QString> given = value(key)) {
        if (const std::optional<qint16> number = toInt16(*given))
            return number;
    }
    return store.readInt16(key, defaultText);
}

} // namespace canvasfall
