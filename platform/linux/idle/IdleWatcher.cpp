#include "IdleWatcher.h"

#include "WatcherFiles.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/signalfd.h>

namespace canvasfall {

namespace {

using namespace std::chrono_literals;

// The status of a watcher that cannot take its lock; its service is not restarted for it.
constexpr int LockFailedStatus = 2;
// The status when the display cannot be reached (not yet, or not with these variables), or the
// loop fails: the service tries again.
constexpr int FailedStatus = 1;

// Long enough for a run to stop its music and leave after SIGTERM.
constexpr std::chrono::milliseconds RunEndLimit = 3s;

void say(const std::string& line)
{
    std::fprintf(stderr, "canvasfall --idle: %s\n", line.c_str());
}

// "3 minute(s)", or seconds when a test's short minute makes the wait shorter than one.
std::string durationText(std::chrono::milliseconds time)
{
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(time);
    if (minutes.count() > 0 && time == minutes)
        return std::to_string(minutes.count()) + " minute(s)";
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time).count()) + " s";
}

} // namespace

IdleWatcher::IdleWatcher()
    : m_lock(WatcherLock::defaultPath())
    , m_setting(settingsFilePath())
{
}

IdleWatcher::~IdleWatcher()
{
    // The parts call into each other: those that call go first, the loop last.
    m_settingsWatch.reset();
    m_terminate.reset();
    m_interrupt.reset();
    m_rule.reset();
    m_run.reset();
    m_service.reset();
    m_sessionInhibitors.reset();
    m_monitor.reset();
    m_bus.reset();
}

std::chrono::milliseconds IdleWatcher::minuteLength()
{
    const char* text = std::getenv("CANVASFALL_TEST_MINUTE_SECONDS");
    char* end = nullptr;
    const long seconds = text ? std::strtol(text, &end, 10) : 0;
    if (text && *text && end && *end == '\0' && seconds > 0 && seconds <= 3600)
        return std::chrono::seconds(seconds);
    return 1min;
}

int IdleWatcher::run()
{
    // The loop reads these signals from a descriptor; they must not arrive the usual way. A run
    // gets the defaults back. A display or bus that goes away must be an error to handle, not a
    // SIGPIPE that ends the process.
    sigset_t handled;
    sigemptyset(&handled);
    for (int signalNumber : { SIGTERM, SIGINT, SIGCHLD })
        sigaddset(&handled, signalNumber);
    sigprocmask(SIG_BLOCK, &handled, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    switch (m_lock.tryAcquire()) {
    case WatcherLock::Outcome::Acquired:
        break;
    case WatcherLock::Outcome::HeldByAnother:
        say("another idle watcher already runs for this user; this one ends.");
        return 0;
    case WatcherLock::Outcome::Failed:
        // Without its lock it could run beside another watcher; trying again soon would not help.
        say("cannot take the lock that keeps a second watcher away: " + m_lock.failure()
            + ". This watcher ends.");
        return LockFailedStatus;
    }
    const int minutes = m_setting.read();
    if (minutes <= 0) {
        say("starting by itself is switched off (IdleMinutes is 0 in "
            + m_setting.filePath().string()
            + "); turn it on in the settings dialog, canvasfall /c.");
        return 0;
    }

    if (const int status = connectMonitor(); status != 0)
        return status;
    sd_event* loop = m_loop.get();
    if (rivalRuns())
        return 0;

    offerScreenSaverService();

    m_run = std::make_unique<RunProcess>(loop, [this] { runEnded(); });
    m_rule = std::make_unique<IdleRule>(
        IdleRule::Actions {
            [this](std::chrono::milliseconds timeout) { m_monitor->watch(timeout); },
            [this] { m_monitor->stopWatching(); },
            [this] { startRun(); },
            [](int failures, std::chrono::milliseconds wait) {
                say("the last " + std::to_string(failures) + " runs ended by themselves within "
                    + std::to_string(IdleRule::ShortestRun.count())
                    + " s of their start (refused, or failing); the next one waits "
                    + durationText(wait)
                    + " without input, and longer each time while runs keep failing.");
            },
        },
        minuteLength(), [] { return IdleRule::Clock::now(); });
    m_monitor->setListener([this](IdleMonitor::Notice notice) { monitorNotice(notice); });

    m_settingsWatch = std::make_unique<SettingsFileWatch>(
        loop, m_setting.filePath(), [this] { settingsChanged(); });
    if (!m_settingsWatch->failure().empty())
        say("changes of the setting are not followed: " + m_settingsWatch->failure() + ".");

    // Stopped by the session or by systemd: a run started from here goes with the watcher.
    sd_event_source* source = nullptr;
    if (sd_event_add_signal(loop, &source, SIGTERM, &IdleWatcher::signalled, this) >= 0)
        m_terminate.reset(source);
    if (sd_event_add_signal(loop, &source, SIGINT, &IdleWatcher::signalled, this) >= 0)
        m_interrupt.reset(source);

    m_rule->setMinutes(minutes);
    say("starts a run after " + std::to_string(m_rule->minutes()) + " minute(s) without input, as "
        + m_monitor->source() + " tells.");
    const int status = sd_event_loop(loop);
    if (status < 0) {
        say(std::string("stopped waiting: ") + std::strerror(-status) + ".");
        return FailedStatus;
    }
    return status;
}

int IdleWatcher::check()
{
    if (const int status = connectMonitor(); status != 0)
        return status;
    std::printf("canvasfall --idle: learns when the computer is idle from %s.\n",
        m_monitor->source().c_str());
    return 0;
}

int IdleWatcher::connectMonitor()
{
    sd_event* loop = nullptr;
    if (const int failure = sd_event_new(&loop); failure < 0) {
        say(std::string("cannot wait for events: ") + std::strerror(-failure) + ".");
        return FailedStatus;
    }
    m_loop.reset(loop);
    m_bus = std::make_unique<SessionBus>(loop);

    std::string whyNot;
    bool lasting = false;
    m_monitor = connectIdleMonitor(loop, *m_bus, whyNot, lasting);
    if (m_monitor)
        return 0;
    if (!lasting) {
        say("cannot learn when the computer is idle: " + whyNot + ".");
        return FailedStatus;
    }
    say("cannot learn when the computer is idle: " + whyNot
        + ". This desktop does not tell programs when nobody uses it, so Canvasfall cannot start "
          "by itself here; start it by hand, or from the desktop's own screen-blanking "
          "settings where it has them.");
    return NoIdleSourceStatus;
}

// Where the idle source cannot tell that a video player wants the screen on, the watcher collects
// such requests itself, unless the desktop already does.
void IdleWatcher::offerScreenSaverService()
{
    m_service = std::make_unique<ScreenSaverService>([this](bool) { holdsChanged(); });
    if (m_monitor->honoursInhibitors())
        return;
    std::string whyNot;
    sd_bus* bus = m_bus->connection(whyNot);
    // GNOME's programs hold the screensaver off through the session manager, which its idle
    // monitor does not heed; where there is none, following it costs nothing.
    if (bus) {
        m_sessionInhibitors
            = std::make_unique<GnomeSessionInhibitors>([this](bool) { holdsChanged(); });
        std::string notFollowed;
        if (!m_sessionInhibitors->follow(bus, notFollowed))
            say(std::string("not following the holds of ") + GnomeSessionInhibitors::Service + ": "
                + notFollowed + ".");
    }
    if (bus && m_service->offer(bus, whyNot))
        say(std::string("programs can hold the screensaver off through ")
            + ScreenSaverService::ServiceName + ".");
    else
        say(std::string("not offering ") + ScreenSaverService::ServiceName + ": " + whyNot + ".");
}

// Held off while any program holds, whichever way it asked.
void IdleWatcher::holdsChanged()
{
    m_rule->setInhibited(
        m_service->inhibited() || (m_sessionInhibitors && m_sessionInhibitors->inhibited()));
}

int IdleWatcher::signalled(sd_event_source*, const struct signalfd_siginfo*, void* watcher)
{
    static_cast<IdleWatcher*>(watcher)->terminationRequested();
    return 0;
}

void IdleWatcher::monitorNotice(IdleMonitor::Notice notice)
{
    switch (notice) {
    case IdleMonitor::Notice::Idle:
        m_rule->userIdle();
        break;
    case IdleMonitor::Notice::Active:
        m_rule->userActive();
        break;
    case IdleMonitor::Notice::Lost:
        say("the connection to the display is gone.");
        // A run on a display that is gone ends with it; the watcher does not wait for it.
        if (m_run->running())
            m_run->terminate(RunEndLimit);
        leave(FailedStatus);
        break;
    }
}

bool IdleWatcher::rivalRuns() const
{
    const std::string rival = m_monitor->rivalScreensaver();
    if (rival.empty())
        return false;
    say(rival
        + " already runs on this display and starts screensavers itself; add Canvasfall to its "
          "programs instead. This watcher ends.");
    return true;
}

void IdleWatcher::startRun()
{
    if (m_leaving)
        return;
    // Started after the watcher, the other screensaver blanks the screen by itself as well: a
    // run over it would be a second screensaver on top of the first.
    if (rivalRuns()) {
        leave(0);
        return;
    }
    m_service->setActive(true);
    const std::string failure = m_run->start(siblingProgramPath(RunProgram).string(), { "/s" });
    if (failure.empty())
        return;
    say("cannot start a run: " + failure);
    runEnded();
}

void IdleWatcher::runEnded()
{
    m_service->setActive(false);
    if (m_leaving) {
        sd_event_exit(m_loop.get(), *m_leaving);
        return;
    }
    m_rule->runEnded();
}

void IdleWatcher::settingsChanged()
{
    if (m_leaving)
        return;
    const int minutes = m_setting.read();
    if (minutes > 0) {
        m_rule->setMinutes(minutes);
        return;
    }
    say("starting by itself was switched off; this watcher ends.");
    m_rule->setMinutes(0);
    // A run on screen is the person's to end; the watcher leaves after it.
    leave(0);
}

void IdleWatcher::terminationRequested()
{
    if (m_run->running())
        m_run->terminate(RunEndLimit);
    leave(m_leaving.value_or(0));
}

void IdleWatcher::leave(int status)
{
    if (!m_leaving)
        m_leaving = status;
    if (!m_run->running())
        sd_event_exit(m_loop.get(), *m_leaving);
}

} // namespace canvasfall
