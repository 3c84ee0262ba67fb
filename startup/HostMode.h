#pragma once

namespace canvasfall {

struct CommandLine;

// Runs the screensaver inside a host's window ("--root" or "--window-id ID", with the options
// that stand in for stored settings) and returns the exit status. argc and argv are handed to
// the QApplication it creates.
//
// In a host's window the run takes no input and never ends by itself: the host restarts a
// program that exits, so a problem is shown, not reported by leaving. It ends on SIGTERM or
// SIGINT with status 0, and when the host's window is destroyed.
int runHostCommandLine(int& argc, char** argv, const CommandLine& commandLine);

} // namespace canvasfall
