#pragma once

#include <chrono>
#include <functional>

namespace canvasfall {

// When the idle watcher starts a run: once the person has not touched keyboard or mouse for the
// chosen number of minutes, unless a program (a video player, a presentation) holds the
// screensaver off or a run is already on screen. No window, no window system: the watcher feeds
// it what its idle source reports and carries out what it asks for.
class IdleRule {
public:
    static constexpr int LongestMinutes = 120;

    struct Actions {
        // Report idleness after this long without input, counted from now or from the last
        // input, whichever is later; and the end of each idle time after that.
        std::function<void(std::chrono::milliseconds timeout)> watch;
        std::function<void()> stopWatching;
        std::function<void()> startRun;
    };

    // minute: how long a minute of the setting lasts (a real minute, except in tests).
    IdleRule(Actions actions, std::chrono::milliseconds minute);

    // 0 switches the watching off; values beyond the range are brought into it. A change counts
    // the idle time again from now, with the new length.
    void setMinutes(int minutes);
    int minutes() const { return m_minutes; }
    bool running() const { return m_running; }

    void userIdle();
    void userActive();
    void runEnded();
    // Some program holds the screensaver off (true) or the last one has let go (false).
    void setInhibited(bool inhibited);

private:
    void watchAgain();

    Actions m_actions;
    std::chrono::milliseconds m_minute;
    int m_minutes = 0;
    bool m_running = false;
    bool m_idle = false;
    bool m_inhibited = false;
};

} // namespace canvasfall
