#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace canvasfall {

// "--idle", alone on the command line.
bool isIdleCommandLine(const std::vector<std::string>& arguments);

// The idle watcher: a process without a window that starts a run ("/s", a child process) when
// nobody has touched the computer for IdleMinutes, waits for it to end and watches again. It
// follows changes of the setting, and ends when it is 0, when another watcher or XScreenSaver
// already runs, or on SIGTERM. Returns the exit status.
int runIdleWatcher(int& argc, char** argv);

// How long a minute of IdleMinutes lasts: a minute, or as many seconds as the test-only
// variable CANVASFALL_TEST_MINUTE_SECONDS says.
std::chrono::milliseconds idleMinuteLength();

} // namespace canvasfall
