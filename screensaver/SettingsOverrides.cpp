/*
 * Holds option values given in place of the stored ones, keyed case-insensitively, along with a
 * fixed table of nine named options, each tied to a settings key. read and readInt16 look at these
 * overrides first and fall back to the store only when the key has none. QT_TRANSLATE_NOOP only
 * marks each description for translation and leaves the string as written.
 */
#include "SettingsOverrides.h"

#include "store/Int16Text.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"
#include "store/Translation.h"
#include "store/Utf8Text.h"

#include <array>

namespace canvasfall {

namespace {

// clock and no-clock share Key::Calendar, and music and no-music share Key::Music, setting it to 1
// or 0. The other five entries carry no fixed value.
constexpr std::array<OverrideOption, 9> Options { {
    { "technique", Key::Paint, nullptr,
        QT_TRANSLATE_NOOP("SettingsOverrides", "painting technique") },
    { "filter", Key::Filter, nullptr,
        QT_TRANSLATE_NOOP("SettingsOverrides", "brightness filter, 0 paints pixel by pixel") },
    { "speed", Key::Speed, nullptr, QT_TRANSLATE_NOOP("SettingsOverrides", "painting speed") },
    { "delay", Key::Delay, nullptr,
        QT_TRANSLATE_NOOP("SettingsOverrides", "seconds a finished picture stays") },
    { "background", Key::BG, nullptr,
        QT_TRANSLATE_NOOP("SettingsOverrides", "background colour, 0 white, 1 black, 2 grey") },
    { "clock", Key::Calendar, "1",
        QT_TRANSLATE_NOOP("SettingsOverrides", "show the date and time") },
    { "no-clock", Key::Calendar, "0", QT_TRANSLATE_NOOP("SettingsOverrides", "no date and time") },
    { "music", Key::Music, "1", QT_TRANSLATE_NOOP("SettingsOverrides", "play the songs") },
    { "no-music", Key::Music, "0", QT_TRANSLATE_NOOP("SettingsOverrides", "no music") },
} };

} // namespace

std::span<const OverrideOption> overrideOptions()
{
    return Options;
}

const OverrideOption* findOverrideOption(std::string_view name)
{
    for (const OverrideOption& option : Options) {
        // Names match exactly and case-sensitively; the first match wins, and an unknown name
        // gives null.
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

void SettingsOverrides::set(const std::string& key, const std::string& value)
{
    // Keys are lowercased both here and in value, so "Speed" and "speed" name one override.
    // Setting a key again replaces its earlier value.
    m_values.insert_or_assign(asciiLowerCase(key), value);
}

std::optional<std::string> SettingsOverrides::value(std::string_view key) const
{
    const auto found = m_values.find(asciiLowerCase(key));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::string SettingsOverrides::read(
    const SettingsStore& store, std::string_view key, std::string_view defaultText) const
{
    // A given override wins even when its text is empty; the store and defaultText are then not
    // consulted.
    if (std::optional<std::string> given = value(key))
        return std::move(*given);
    return store.read(key, defaultText);
}

std::optional<std::int16_t> SettingsOverrides::readInt16(
    const SettingsStore& store, std::string_view key, std::string_view defaultText) const
{
    if (const std::optional<std::string> given = value(key)) {
        // An override that is not a 16-bit decimal integer is passed over rather than reported.
        // For example, speed set to "fast" reads the stored Speed instead.
        if (const std::optional<std::int16_t> number = int16FromText(*given))
            return number;
    }
    return store.readInt16(key, defaultText);
}

} // namespace canvasfall
