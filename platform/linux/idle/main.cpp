#include "IdleWatcher.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int ExitBadArguments = 2;

constexpr const char* Usage
    = "Usage: canvasfall-idle [--check | -h | --help | --version]\n"
      "\n"
      "Waits until nobody has touched the keyboard or the mouse for the minutes of the setting\n"
      "IdleMinutes, then starts \"canvasfall /s\", waits for the run to end and watches again.\n"
      "It is switched on and off by the settings dialog (canvasfall /c), and started as\n"
      "\"canvasfall --idle\", by the systemd user unit canvasfall-idle.service or by the\n"
      "autostart entry the dialog writes.\n"
      "\n"
      "  --check      say whether this session tells when the computer is idle, and end with\n"
      "               the status the watcher would end with (0 when it can watch)\n"
      "  -h, --help   show this text\n"
      "  --version    show the version\n";

bool isOneOf(const char* argument, const char* first, const char* second)
{
    return std::strcmp(argument, first) == 0 || std::strcmp(argument, second) == 0;
}

} // namespace

// The idle watcher on its own: started by "canvasfall --idle", which becomes this program, or by
// the systemd user unit and the autostart entry through it. It links the C and C++ libraries,
// libsystemd and the display's client libraries only, so that its hours of waiting cost little
// memory and no processor time.
int main(int argc, char** argv)
{
    if (argc == 2 && isOneOf(argv[1], "--help", "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("canvasfall-idle " CANVASFALL_VERSION "\n", stdout);
        return 0;
    }
    // "--check": whether this session tells idle time at all, asked by the settings dialog before
    // it switches the watcher on.
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) {
        canvasfall::IdleWatcher watcher;
        return watcher.check();
    }
    if (argc > 1) {
        std::fprintf(stderr,
            "canvasfall-idle: unknown argument \"%s\"; it takes none but --check, --help and "
            "--version, and is started as \"canvasfall --idle\".\n",
            argv[1]);
        return ExitBadArguments;
    }
    canvasfall::IdleWatcher watcher;
    return watcher.run();
}
