// Stands in for the display settings' preview: a window whose client area hosts "PROGRAM /p ID".
// Checks that the preview appears as a child filling that area, then closes the window and checks
// that the preview ends by itself. Exits with 0 when all went as expected.
// Usage: PreviewHost PROGRAM
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

using namespace std::chrono_literals;

constexpr int ClientWidth = 152;
constexpr int ClientHeight = 112;

// Handles the host's messages until condition holds or the time is up.
template <typename Condition>
bool pumpUntil(Condition condition, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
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

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return fail("usage: PreviewHost PROGRAM");
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"PreviewHost";
    RegisterClassW(&windowClass);
    RECT frame { 0, 0, ClientWidth, ClientHeight };
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND host = CreateWindowW(L"PreviewHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
        20, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
        windowClass.hInstance, nullptr);
    if (host == nullptr)
        return fail("cannot create the host window");

    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\" /p "
        + std::to_wstring(reinterpret_cast<std::uintptr_t>(host));
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &process))
        return fail("cannot start the program");

    HWND preview = nullptr;
    if (!pumpUntil(
            [&] {
                preview = FindWindowExW(host, nullptr, L"CanvasfallPreview", nullptr);
                return preview != nullptr && IsWindowVisible(preview);
            },
            60s))
        return fail("no preview window inside the host within 60 s");
    RECT client {};
    GetClientRect(preview, &client);
    if (client.right != ClientWidth || client.bottom != ClientHeight) {
        std::fprintf(stderr, "FAILED: the preview is %ldx%ld, the host's client area %dx%d\n",
            client.right, client.bottom, ClientWidth, ClientHeight);
        return 1;
    }
    // Let it paint for a moment, so that it ends from a running preview.
    pumpUntil([] { return false; }, 1s);

    DestroyWindow(host);
    if (!pumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30s))
        return fail("the preview did not end within 30 s of its host's window");
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    if (status != 0) {
        std::fprintf(stderr, "FAILED: the preview ended with status %lu\n", status);
        return 1;
    }
    std::puts("preview under Wine: all checks passed");
    return 0;
}
