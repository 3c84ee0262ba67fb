#pragma once

#include "SystemHandles.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace canvasfall {

// The run the watcher starts, a child process on the event loop. It shares the watcher's output,
// so that what a run says lands in the same journal, and reads nothing.
class RunProcess {
public:
    explicit RunProcess(sd_event* loop, std::function<void()> ended);
    ~RunProcess();
    RunProcess(const RunProcess&) = delete;
    RunProcess& operator=(const RunProcess&) = delete;

    // Starts program with the arguments. Empty when it started, else the program and the system's
    // reason.
    std::string start(const std::string& program, const std::vector<std::string>& arguments);
    bool running() const { return m_child != nullptr; }
    // Asks the run to end (SIGTERM), and ends it (SIGKILL) when it has not after grace.
    void terminate(std::chrono::milliseconds grace);

private:
    static int exited(sd_event_source*, const siginfo_t*, void* run);
    static int graceOver(sd_event_source*, std::uint64_t, void* run);

    sd_event* m_loop;
    std::function<void()> m_ended;
    EventSource m_child;
    EventSource m_killTimer;
};

} // namespace canvasfall
