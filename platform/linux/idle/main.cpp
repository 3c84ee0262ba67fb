#include "IdleWatcher.h"

#include <cstdio>
#include <cstring>

// The idle watcher on its own: started by "canvasfall --idle", which becomes this program, or by
// the systemd user unit and the autostart entry through it. It links the C and C++ libraries,
// libsystemd and the display's client libraries only, so that its hours of waiting cost little
// memory and no processor time.
int main(int argc, char** argv)
{
    // "--check": whether this session tells idle time at all, asked by the settings dialog before
    // it switches the watcher on.
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) {
        canvasfall::IdleWatcher watcher;
        return watcher.check();
    }
    if (argc > 1) {
        std::fputs("canvasfall-idle takes no arguments but --check; start it as \"canvasfall "
                   "--idle\".\n",
            stderr);
        return 2;
    }
    canvasfall::IdleWatcher watcher;
    return watcher.run();
}
