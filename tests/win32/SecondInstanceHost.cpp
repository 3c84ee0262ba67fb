// Starts "PROGRAM /s" while another instance of it runs, twice: with no window titled "Display
// Properties" the new instance must end by itself without ever showing a window of its own; with
// such a window (played here by one of this program's own, as the display settings would have
// it open while they test the screensaver) it must run, full screen, until it is closed.
// Exits with 0 when all went as expected.
// Usage: SecondInstanceHost PROGRAM
#include <chrono>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

using namespace std::chrono_literals;

constexpr const wchar_t* RunWindowClass = L"CanvasfallRun";
constexpr const wchar_t* HostDialogTitle = L"Display Properties";

// Handles this program's messages until condition holds or the time is up.
template <typename Condition>
bool pumpUntil(Condition condition, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message {};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

int fail(const char* what)
{
    std::fprintf(stderr, "FAILED: %s\n", what);
    return 1;
}

// A top-level run window of the process, shown or not.
HWND runWindowOf(DWORD processId)
{
    struct Search {
        DWORD processId;
        HWND found;
    } search { processId, nullptr };
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* search = reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (owner == search->processId && std::wstring(className) == RunWindowClass) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool start(const std::wstring& program, PROCESS_INFORMATION& process)
{
    std::wstring commandLine = L"\"" + program + L"\" /s";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
               &startup, &process)
        != FALSE;
}

bool hasEnded(const PROCESS_INFORMATION& process)
{
    return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
}

DWORD exitStatus(const PROCESS_INFORMATION& process)
{
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return status;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return fail("usage: SecondInstanceHost PROGRAM");
    const std::wstring program = argv[1];
    if (FindWindowW(nullptr, HostDialogTitle) != nullptr)
        return fail("a window titled Display Properties is there before the test made one");

    // Without the display settings: the new instance ends at once, showing nothing. Its windows
    // are looked for as often as the system lets this thread run, until it has ended.
    PROCESS_INFORMATION refused {};
    if (!start(program, refused))
        return fail("cannot start the program");
    bool showedWindow = false;
    const bool ended = pumpUntil(
        [&] {
            showedWindow = showedWindow || runWindowOf(refused.dwProcessId) != nullptr;
            return hasEnded(refused);
        },
        30s);
    if (showedWindow)
        return fail("without a Display Properties window, a second /s made a window");
    if (!ended)
        return fail("without a Display Properties window, a second /s did not end within 30 s");
    if (exitStatus(refused) != 0)
        return fail("without a Display Properties window, a second /s ended with an error");

    // With them: the run starts, over the one already running, and ends when it is closed.
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"DisplayPropertiesStandIn";
    RegisterClassW(&windowClass);
    HWND dialog = CreateWindowW(L"DisplayPropertiesStandIn", HostDialogTitle,
        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 150, nullptr, nullptr, windowClass.hInstance,
        nullptr);
    if (dialog == nullptr)
        return fail("cannot create the Display Properties window");
    PROCESS_INFORMATION allowed {};
    if (!start(program, allowed))
        return fail("cannot start the program");
    HWND run = nullptr;
    if (!pumpUntil(
            [&] {
                run = runWindowOf(allowed.dwProcessId);
                return (run != nullptr && IsWindowVisible(run)) || hasEnded(allowed);
            },
            60s)
        || hasEnded(allowed))
        return fail("with a Display Properties window, a second /s showed no run within 60 s");
    RECT area {};
    GetWindowRect(run, &area);
    if (area.right - area.left != GetSystemMetrics(SM_CXVIRTUALSCREEN)
        || area.bottom - area.top != GetSystemMetrics(SM_CYVIRTUALSCREEN))
        return fail("the second run does not cover the screen");
    PostMessageW(run, WM_CLOSE, 0, 0);
    if (!pumpUntil([&] { return hasEnded(allowed); }, 30s))
        return fail("the second run did not end within 30 s of being closed");
    if (exitStatus(allowed) != 0)
        return fail("the second run ended with an error");
    DestroyWindow(dialog);
    std::puts("second instance under Wine: all checks passed");
    return 0;
}
