#pragma once

#include <QStringList>

namespace canvasfall {

// Runs the program for the host's option forms ("--root", "--window-id ID" and the options that
// stand in for stored settings) and returns the exit status. argc and argv are handed to the
// QApplication it creates; arguments are the ones after the program's name.
//
// In a host's window the run takes no input and never ends by itself: the host restarts a
// program that exits, so a problem is shown, not reported by leaving. It ends on SIGTERM or
// SIGINT with status 0, and when the host's window is destroyed.
int runHostCommandLine(int& argc, char** argv, const QStringList& arguments);

} // namespace canvasfall
