#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

class SettingsStore;

// How the dialog turns stored texts into what its controls show, and picks back into texts.

// The stored value of a key as the dialog shows it: the dialog's read default when the key is
// missing or not a number, then clamped into the range the key's control offers, so a control
// never shows a value it could not produce itself.
int displayedSetting(const SettingsStore& store, std::string_view key);

// "Speed N%" for a speed bar value, never below 1 %.
std::string speedCaption(int speed);

// The entries of the sound-off list, "Never" first.
std::vector<std::string> soundOffEntries();
inline constexpr std::string_view SoundOffNever = "Never";

// What the sound-off box shows for the stored SoundOff text (nothing when the key is missing):
// what the screensaver will do with it. A positive number of minutes shows that number; zero, a
// negative number or a text that is not a number stops nothing and shows "Never"; a missing key
// is read by the screensaver as one minute.
std::string soundOffDisplayText(const std::optional<std::string>& stored);

// The entries the sound-off box offers when it shows this text: the list's entries, with the
// shown number in its place among them when it is none of them (a value another program
// stored), so the box can show what the screensaver will do.
std::vector<std::string> soundOffChoices(const std::string& shown);

// The text stored for a picked sound-off entry: "0" for "Never", else the entry itself.
std::string soundOffStoredText(const std::string& pickedEntry);

} // namespace canvasfall
