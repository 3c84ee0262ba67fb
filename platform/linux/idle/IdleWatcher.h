#pragma once

#include "GnomeSessionInhibitors.h"
#include "IdleMinutesSetting.h"
#include "IdleMonitor.h"
#include "RunProcess.h"
#include "ScreenSaverService.h"
#include "SessionBus.h"
#include "SettingsFileWatch.h"
#include "SystemHandles.h"
#include "WatcherLock.h"
#include "startup/IdleRule.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace canvasfall {

// The idle watcher: a process without a window that starts a run ("canvasfall /s", a child
// process) when nobody has touched the computer for IdleMinutes, waits for it to end and
// watches again. It follows changes of the setting, and ends when it is 0, when another watcher
// or XScreenSaver already runs, or on SIGTERM. Everything it waits for (the display, the bus,
// the settings file, the run, the signals) comes to one event loop, which sleeps in between.
class IdleWatcher {
public:
    IdleWatcher();
    ~IdleWatcher();
    IdleWatcher(const IdleWatcher&) = delete;
    IdleWatcher& operator=(const IdleWatcher&) = delete;

    // The status of a watcher on a desktop that tells no idle time: its service is not
    // restarted for it, since nothing changes that while the desktop runs.
    static constexpr int NoIdleSourceStatus = 3;

    // Watches until the end; returns the exit status.
    int run();
    // Whether this session has an idle source: says which (on the standard output) and returns
    // 0, or says why not (on the error output) and returns the status run() would end with.
    int check();

    // How long a minute of IdleMinutes lasts: a minute, or as many seconds as the test-only
    // variable CANVASFALL_TEST_MINUTE_SECONDS says.
    static std::chrono::milliseconds minuteLength();

private:
    // Connects the idle source; 0, or the exit status after saying why there is none.
    int connectMonitor();
    void offerScreenSaverService();
    void holdsChanged();
    static int signalled(sd_event_source*, const struct signalfd_siginfo*, void* watcher);
    void monitorNotice(IdleMonitor::Notice notice);
    // Says so when another screensaver that starts by itself runs on the display.
    bool rivalRuns() const;
    void startRun();
    void runEnded();
    void settingsChanged();
    void terminationRequested();
    // Leaves the loop with the status, once a run that must end first has ended.
    void leave(int status);

    WatcherLock m_lock;
    IdleMinutesSetting m_setting;
    EventLoop m_loop;
    std::unique_ptr<SessionBus> m_bus;
    std::unique_ptr<IdleMonitor> m_monitor;
    std::unique_ptr<ScreenSaverService> m_service;
    std::unique_ptr<GnomeSessionInhibitors> m_sessionInhibitors;
    std::unique_ptr<RunProcess> m_run;
    std::unique_ptr<IdleRule> m_rule;
    std::unique_ptr<SettingsFileWatch> m_settingsWatch;
    EventSource m_terminate;
    EventSource m_interrupt;
    // Set once the watcher is to end: after the run on screen, if there is one.
    std::optional<int> m_leaving;
};

} // namespace canvasfall
