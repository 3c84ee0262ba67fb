#pragma once

namespace canvasfall {

struct CommandLine;

// Runs the screensaver inside a host's window ("--root" or "--window-id ID", with the options
// that stand in for stored settings) and returns the exit status. argc and argv are handed to
// the QApplication it creates.
//
// In a host's window the run takes no input and never ends by itself: the host restarts a
// program that exits, so a problem is shown, not reported by leaving. It ends on SIGTERM or
// SIGINT, and when the host's window is destroyed.
//
// A host judges how its program ended by the wait status: after its SIGTERM, a clean shutdown
// still ends by the signal, as programs that never catch it do. The run says which signal ended
// it; the caller raises it once everything the run built has been taken down.
struct HostRunEnd {
    int status = 0;
    int signalNumber = 0; // not 0: end the process by this signal
};
HostRunEnd runHostCommandLine(int& argc, char** argv, const CommandLine& commandLine);

} // namespace canvasfall
