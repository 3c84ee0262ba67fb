#include "platform/qt/startup/IdleMode.h"
#include "platform/qt/startup/SiblingProgram.h"

#include <cstdio>

// The idle watcher on its own: started by "canvasfall --idle", which becomes this program, or by
// the systemd user unit and the autostart entry through it. It links Qt Core and D-Bus and the
// display's client libraries only, so that its hours of waiting cost a few MiB.
int main(int argc, char** argv)
{
    if (argc > 1) {
        std::fprintf(stderr, "%s takes no arguments; start it as \"%s --idle\".\n",
            canvasfall::IdleWatcherProgram, canvasfall::RunProgram);
        return 2;
    }
    return canvasfall::runIdleWatcher(argc, argv);
}
