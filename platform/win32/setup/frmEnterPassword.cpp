#include "frmEnterPassword.h"

#include <windows.h>

namespace canvasfall::win32 {

namespace {

// The screensaver's entry among the passwords the system keeps.
constexpr const wchar_t* ScreensaverPasswordKey = L"SCRSAVE";

using PwdChangePasswordW = DWORD(WINAPI*)(LPCWSTR regkeyName, HWND owner, DWORD, DWORD);

} // namespace

void frmEnterPassword::changePassword()
{
    // Looked up at run time: the export is gone from the systems that no longer have the dialog,
    // and a program linked against it would not start there at all.
    const HMODULE library = LoadLibraryW(L"mpr.dll");
    if (library == nullptr)
        return;
    const auto change = reinterpret_cast<PwdChangePasswordW>(
        reinterpret_cast<void*>(GetProcAddress(library, "PwdChangePasswordW")));
    if (change != nullptr) {
        const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
            nullptr, GetModuleHandleW(nullptr), nullptr);
        change(ScreensaverPasswordKey, owner, 0, 0);
        if (owner != nullptr)
            DestroyWindow(owner);
    }
    FreeLibrary(library);
}

} // namespace canvasfall::win32
