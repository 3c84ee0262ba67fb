#pragma once

#include "painting/PaintDriver.h"
#include "screensaver/PhotoSettings.h"

#include <array>
#include <string>

namespace canvasfall {

class SettingsOverrides;
class SettingsStore;

// The stored options as one run of the screensaver uses them, read once when it starts.
struct RunSettings {
    int technique = 1; // Paint
    int filterLevel = 1; // Filter
    int speed = 1; // Speed
    int background = 1; // BG
    int delaySeconds = 1; // Delay
    int mouseSensitivity = 1; // MouseSen
    std::array<int, 10> songEnabled {}; // MIDI1..MIDI10
    int calendar = 1; // Calendar
    std::string soundOff; // SoundOff, as stored
    bool musicOn = true; // Music is not 0
    int shuffle = 0; // Shuffle
    int allScreens = 1; // AllScreens
    FitMode fit = FitMode::ShrinkLargerThanScreen; // Fit
    int minimumPictureSize = 0; // MinPictureSize: the least side a picture shown has; 0: any
    // Why the first-run values could not be stored; empty when they were, or were not needed.
    // The run then uses them all the same.
    std::string firstRunFailure;

    // The empty loop iterations the painter waits after each wave: (30000 - Speed) * 2.
    std::int32_t delayCount() const;
    PaintSettings paintSettings() const;
    bool calendarShown() const { return calendar == 1; }
    bool paintsEveryScreen() const { return allScreens != 0; }
};

// Applies the first-run rule (writing the first-run values when the store has none), then reads
// every option with the screensaver's defaults. A stored text that is not a 16-bit decimal
// integer reads as missing; a stored number outside the range the dialog offers is moved to the
// nearest end of it. An option given in overrides is read instead of the stored one.
RunSettings loadRunSettings(SettingsStore& store);
RunSettings loadRunSettings(SettingsStore& store, const SettingsOverrides& overrides);

// MIDI1..MIDI10 read anew, each with the screensaver's default.
std::array<int, 10> readSongSettings(const SettingsStore& store);

} // namespace canvasfall
