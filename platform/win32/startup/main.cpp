#include "platform/win32/screensaver/frmMain.h"
#include "platform/win32/system/CommandLineArguments.h"
#include "platform/win32/system/InstanceMutex.h"
#include "platform/win32/system/WideText.h"
#include "screensaver/SteadyClock.h"
#include "startup/ModeDispatch.h"

#include <windows.h>

using namespace canvasfall;

namespace {

// The mouse sensitivity a first run writes. A stopgap: runs read their settings from the
// registry once the store's settings table is plain code that this build can link.
constexpr int FirstRunMouseSensitivity = 4;

int runScreensaver(HINSTANCE instance)
{
    SteadyClock clock;
    win32::frmMain window(instance, clock, FirstRunMouseSensitivity);
    if (window.window() == nullptr)
        return 1;
    window.show();
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Every instance holds the mutex, whatever its mode; a later one finds it taken.
    const win32::InstanceMutex instanceMutex;
    const DesktopFacts facts {
        [] { return FindWindowW(nullptr, win32::toWide(HostDialogTitle).c_str()) != nullptr; },
        [&] { return instanceMutex.anotherInstanceRunning(); },
    };
    const ModeChoice choice = chooseMode(win32::commandLineArguments(), facts);
    switch (choice.mode) {
    case Mode::Run:
        return runScreensaver(instance);
    // The preview, the settings dialog and the password dialog are not on Windows yet.
    case Mode::Preview:
    case Mode::Configure:
    case Mode::Password:
    case Mode::None:
        break;
    }
    return 0;
}
