/*
 * Turns stored setting texts into what the dialog's controls show, and picks back into texts. The
 * key's row in the settings table supplies its defaults and its range. The sound-off list keeps
 * "Never" first and the numbers in rising order, and a shown value that is not in the list is
 * slotted in by its minutes.
 */
#include "SettingDisplay.h"

#include "store/Int16Text.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

namespace canvasfall {

namespace {

constexpr int SpeedMaximum = 30000;
constexpr double SpeedStepsPerPercent = 300.0;

// The number a sound-off entry stands for; 0 for "Never".
int entryMinutes(const std::string& entry)
{
    int minutes = 0;
    // A text that is not a number, such as "Never", leaves minutes at 0, so it sorts before every
    // number.
    std::from_chars(entry.data(), entry.data() + entry.size(), minutes);
    return minutes;
}

} // namespace

int displayedSetting(const SettingsStore& store, std::string_view key)
{
    const SettingSpec* row = findSetting(key);
    assert(row);
    // A read that yields nothing even with the default counts as 0, and the clamp then moves it
    // into range.
    const int value = store.readInt16(key, row->dialogDefault).value_or(0);
    return std::clamp(value, row->minimum, row->maximum);
}

std::string speedCaption(int speed)
{
    // Below 300 the integer part would be 0; the display says 1 % instead.
    if (speed < SpeedStepsPerPercent)
        return "Speed 1%";
    // The percent counts down from 100 by one for every 300 below the maximum: 15000 gives 100 -
    // 50 = 50, 300 gives 1, and 30000 gives 100.
    const int percent
        = static_cast<int>(std::floor(100.0 - (SpeedMaximum - speed) / SpeedStepsPerPercent));
    return "Speed " + std::to_string(percent) + "%";
}

std::vector<std::string> soundOffEntries()
{
    return { std::string(SoundOffNever), "1", "2", "3", "4", "5", "10", "15", "20", "30", "45",
        "60", "90", "120", "180", "240", "300", "360", "420", "480" };
}

std::string soundOffDisplayText(const std::optional<std::string>& stored)
{
    const SettingSpec* row = findSetting(Key::SoundOff);
    const std::optional<std::int16_t> minutes
        = int16FromText(stored ? *stored : row->screensaverDefault);
    if (!minutes || *minutes <= 0)
        return std::string(SoundOffNever);
    return std::to_string(*minutes);
}

std::vector<std::string> soundOffChoices(const std::string& shown)
{
    std::vector<std::string> choices = soundOffEntries();
    if (std::find(choices.begin(), choices.end(), shown) != choices.end())
        return choices;
    const int minutes = entryMinutes(shown);
    // For example, a stored 7 goes between 5 and 10.
    auto place = choices.begin() + 1; // after "Never"
    while (place != choices.end() && entryMinutes(*place) < minutes)
        ++place;
    choices.insert(place, shown);
    return choices;
}

std::string soundOffStoredText(const std::string& pickedEntry)
{
    // Any other entry is stored as its own digits.
    return pickedEntry == SoundOffNever ? "0" : pickedEntry;
}

} // namespace canvasfall
