#pragma once

#include <chrono>
#include <functional>

namespace canvasfall {

// When the idle watcher starts a run: once the person has not touched keyboard or mouse for the
// chosen number of minutes, unless a program (a video player, a presentation) holds the
// screensaver off or a run is already on screen. No window, no window system: the watcher feeds
// it what its idle source reports and carries out what it asks for.
//
// A run that ends by itself moments after it started (refused because the dialog or another run
// is open, or crashing) did not show anything; started again and again it would only flicker and
// burn the processor. After a few of those in a row the rule waits longer each time, until a run
// lasts or the person ends one.
class IdleRule {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int LongestMinutes = 120;
    // A run that ends sooner than this after its start, with no input in between, failed.
    static constexpr std::chrono::seconds ShortestRun { 5 };
    // Failed runs in a row that still get only the usual idle time: one refused start (the dialog
    // was open) is no reason to wait longer.
    static constexpr int FailuresBeforeBackoff = 3;
    // The longest wait after failed runs, in minutes of the setting.
    static constexpr int LongestBackoffMinutes = 240;

    struct Actions {
        // Report idleness after this long without input, counted from now or from the last
        // input, whichever is later; and the end of each idle time after that.
        std::function<void(std::chrono::milliseconds timeout)> watch;
        std::function<void()> stopWatching;
        std::function<void()> startRun;
        // Told once, when runs have failed so often in a row that the rule starts waiting
        // longer: how many failed and how long it waits now. Optional.
        std::function<void(int failures, std::chrono::milliseconds wait)> backingOff;
    };

    // minute: how long a minute of the setting lasts (a real minute, except in tests); now: the
    // time, to tell how long a run lasted.
    IdleRule(
        Actions actions, std::chrono::milliseconds minute, std::function<Clock::time_point()> now);

    // 0 switches the watching off; values beyond the range are brought into it. A change counts
    // the idle time again from now, with the new length.
    void setMinutes(int minutes);
    int minutes() const { return m_minutes; }
    bool running() const { return m_running; }
    // The idle time the rule waits for now: the setting's, or longer after failed runs.
    std::chrono::milliseconds idleTime() const;

    void userIdle();
    void userActive();
    void runEnded();
    // Some program holds the screensaver off (true) or the last one has let go (false).
    void setInhibited(bool inhibited);

private:
    void watchAgain();

    Actions m_actions;
    std::chrono::milliseconds m_minute;
    std::function<Clock::time_point()> m_now;
    int m_minutes = 0;
    bool m_running = false;
    bool m_idle = false;
    bool m_inhibited = false;
    Clock::time_point m_runStarted {};
    bool m_inputDuringRun = false;
    int m_failuresInRow = 0;
};

} // namespace canvasfall
