/*
 * Starts one child process with posix_spawn and follows it on the sd_event loop until it exits.
 * start builds argv, clears the child's signal mask, restores default handling of the watcher's
 * signals and gives it /dev/null as input, then adds a child source. exited drops that source and
 * any kill timer before calling ended, so running() is already false there. terminate sends
 * SIGTERM and arms a timer whose graceOver sends SIGKILL.
 */
#include "RunProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace canvasfall {

RunProcess::RunProcess(sd_event* loop, std::function<void()> ended)
    : m_loop(loop)
    , m_ended(std::move(ended))
{
}

RunProcess::~RunProcess() = default;

std::string RunProcess::start(const std::string& program, const std::vector<std::string>& arguments)
{
    // argv[0] is the program itself; argv points into these strings, so words must not change
    // until posix_spawn returns.
    std::vector<std::string> words { program };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The watcher blocks the signals its loop reads and ignores SIGPIPE; a run starts with the
    // defaults, as if started from a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signalNumber : { SIGPIPE, SIGTERM, SIGINT, SIGCHLD })
        sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags the mask and the default set above are ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t child = 0;
    const int failure
        = posix_spawn(&child, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0)
        return program + ": " + std::strerror(failure);

    sd_event_source* source = nullptr;
    if (const int error
        = sd_event_add_child(m_loop, &source, child, WEXITED, &RunProcess::exited, this);
        error < 0) {
        // Unwatched, it could never be waited for: better no run than one nobody follows.
        kill(child, SIGKILL);
        // Reaping it here leaves no zombie behind.
        waitpid(child, nullptr, 0);
        return std::string("cannot follow the run: ") + std::strerror(-error);
    }
    m_child.reset(source);
    return {};
}

void RunProcess::terminate(std::chrono::milliseconds grace)
{
    // A second call while the timer is armed neither sends SIGTERM again nor arms another timer.
    if (!m_child || m_killTimer)
        return;
    sd_event_source_send_child_signal(m_child.get(), SIGTERM, nullptr, 0);
    sd_event_source* timer = nullptr;
    // For example a grace of 3000 ms becomes 3000000 microseconds.
    const auto microseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(grace).count());
    // When the timer cannot be added only SIGTERM goes out and m_killTimer stays empty, so a later
    // call tries again.
    if (sd_event_add_time_relative(
            m_loop, &timer, CLOCK_MONOTONIC, microseconds, 0, &RunProcess::graceOver, this)
        >= 0)
        m_killTimer.reset(timer);
}

int RunProcess::exited(sd_event_source*, const siginfo_t*, void* run)
{
    auto* self = static_cast<RunProcess*>(run);
    self->m_child.reset();
    self->m_killTimer.reset();
    if (self->m_ended)
        self->m_ended();
    return 0;
}

int RunProcess::graceOver(sd_event_source*, std::uint64_t, void* run)
{
    auto* self = static_cast<RunProcess*>(run);
    if (self->m_child)
        sd_event_source_send_child_signal(self->m_child.get(), SIGKILL, nullptr, 0);
    return 0;
}

} // namespace canvasfall
