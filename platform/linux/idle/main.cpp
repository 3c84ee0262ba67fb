#include "IdleWatcher.h"

#include <cstdio>

// The idle watcher on its own: started by "canvasfall --idle", which becomes this program, or by
// the systemd user unit and the autostart entry through it. It links the C and C++ libraries,
// libsystemd and the display's client libraries only, so that its hours of waiting cost little
// memory and no processor time.
int main(int argc, char**)
{
    if (argc > 1) {
        std::fputs(
            "canvasfall-idle takes no arguments; start it as \"canvasfall --idle\".\n", stderr);
        return 2;
    }
    canvasfall::IdleWatcher watcher;
    return watcher.run();
}
