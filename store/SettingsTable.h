#pragma once

#include <span>
#include <string>
#include <string_view>

namespace canvasfall {

// Every stored option, with its first-run value, what each reader assumes when the key is
// missing, and the range the dialog offers. The screensaver, the dialog and Restore Settings
// all read this one table, so no key name or default is typed twice.
struct SettingSpec {
    const char* key; // as writers write it; readers match it without regard to case
    const char* firstRunValue; // nullptr: no first-run writer sets it
    const char* screensaverDefault; // what the screensaver reads when the key is missing
    const char* dialogDefault; // what the dialog reads when the key is missing
    int minimum;
    int maximum;
};

namespace Key {
inline constexpr const char* SetReg = "SetReg";
inline constexpr const char* Paint = "Paint";
inline constexpr const char* Filter = "Filter";
inline constexpr const char* Speed = "Speed";
inline constexpr const char* BG = "BG";
inline constexpr const char* Delay = "Delay";
inline constexpr const char* MouseSen = "MouseSen";
inline constexpr const char* Music = "Music";
inline constexpr const char* Calendar = "Calendar";
inline constexpr const char* SoundOff = "SoundOff";
// Options of this system that no first-run writer sets; empty means "use the built-in choice".
inline constexpr const char* SoundFont = "SoundFont";
inline constexpr const char* WebsiteUrl = "WebsiteUrl";
// Minutes without input after which the idle watcher starts a run; 0 (or missing) is off.
inline constexpr const char* IdleMinutes = "IdleMinutes";
// 1: a picture larger than the screen is shrunk to fit inside it; 0: shown at its natural size.
inline constexpr const char* Fit = "Fit";
// Each round through the picture list in a new random order (1) or in the list's order (0).
inline constexpr const char* Shuffle = "Shuffle";
// Every monitor paints a picture of its own (1), or only the primary one does and the others
// show the background colour (0).
inline constexpr const char* AllScreens = "AllScreens";
// Pictures narrower or lower than this many pixels are left out of a run: the icons and
// thumbnails folders hold besides photographs. 0 shows every picture.
inline constexpr const char* MinPictureSize = "MinPictureSize";
} // namespace Key

// The value of SetReg that says the first-run values have been written.
inline constexpr int FirstRunDone = 2;
inline constexpr int SongCount = 10;

// "MIDI1" .. "MIDI10", the form every writer uses.
std::string songKey(int song);

// The settings in the order the first-run writer writes them; SetReg comes last.
std::span<const SettingSpec> settingsTable();

// The entry for a key (compared without regard to case); nullptr for keys outside the table.
const SettingSpec* findSetting(std::string_view key);

} // namespace canvasfall
