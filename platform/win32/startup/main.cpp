#include "painting/SeededRandomSource.h"
#include "platform/win32/music/MciMidiPlayer.h"
#include "platform/win32/screensaver/PreviewWindow.h"
#include "platform/win32/screensaver/frmMain.h"
#include "platform/win32/setup/Setup.h"
#include "platform/win32/setup/frmEnterPassword.h"
#include "platform/win32/store/CodePageListFiles.h"
#include "platform/win32/store/RegistrySettingsStore.h"
#include "platform/win32/store/Win32StoreFiles.h"
#include "platform/win32/system/CommandLineArguments.h"
#include "platform/win32/system/InstanceMutex.h"
#include "platform/win32/system/ResourceTranslations.h"
#include "platform/win32/system/WideText.h"
#include "screensaver/SteadyClock.h"
#include "startup/CommandLine.h"
#include "startup/ModeDispatch.h"
#include "store/DataFolder.h"
#include "store/Translation.h"

#include <memory>
#include <objbase.h>
#include <windows.h>

using namespace canvasfall;

namespace {

// Where the picture list, the default picture and the songs live, for every user of the machine.
constexpr const wchar_t* DataFolderPath = L"C:\\Orvanta\\Canvasfall\\";

// The folder of the program itself, where the installer puts the pictures and songs it brings.
std::filesystem::path programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

// The texts of the cores and of this shell in the language of the user's interface, from the
// program's own string tables; English, and a language the program has no table for, keep the
// English sources.
void installTranslations()
{
    auto translations = std::make_shared<const win32::ResourceTranslations>(
        win32::ResourceTranslations::load(GetModuleHandleW(nullptr), GetUserDefaultUILanguage()));
    if (translations->empty())
        return;
    setTranslator([translations](const char* context, const char* source) {
        return translations->find(context, source);
    });
}

int runMessageLoop()
{
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void runSetup(unsigned long ownerId)
{
    win32::RegistrySettingsStore store;
    win32::Win32StoreFiles disk;
    win32::CodePageListFiles files(disk);
    win32::MciMidiPlayer songs;
    // The host names the window the dialog belongs to; a number that names no window is no
    // owner at all, so the dialog still opens on its own.
    HWND owner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ownerId));
    if (owner != nullptr && !IsWindow(owner))
        owner = nullptr;
    // The user's guide is the one the installer put beside the program.
    win32::Setup setup(store, DataFolder(files, DataFolderPath, programFolder()), songs,
        programFolder() / L"README.txt");
    setup.run(owner);
}

int runScreensaver(HINSTANCE instance, const SettingsOverrides& overrides)
{
    // The pictures are read through COM, on this thread alone.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    win32::Win32StoreFiles disk;
    win32::CodePageListFiles files(disk);
    const DataFolder dataFolder(files, DataFolderPath, programFolder());
    win32::RegistrySettingsStore store;
    SteadyClock clock;
    SeededRandomSource random(SeededRandomSource::seedFromTimeOfDay());
    win32::MciMidiPlayer songs;
    int status = 0;
    {
        win32::frmMain window(instance, store, dataFolder, clock, random, songs, overrides);
        if (window.window() == nullptr)
            status = 1;
        else {
            window.show();
            status = runMessageLoop();
        }
    }
    CoUninitialize();
    return status;
}

// The preview shows the built-in picture alone: it opens no setting, no list and no picture of
// the user's, and writes nothing, so a glance at the display settings changes nothing.
int runPreview(HINSTANCE instance, HWND host)
{
    win32::PreviewWindow preview(instance, host);
    if (preview.window() == nullptr)
        return 1;
    preview.show();
    return runMessageLoop();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Every instance holds the mutex, whatever its mode; a later one finds it taken.
    const win32::InstanceMutex instanceMutex;
    installTranslations();
    // Only the switches of Windows' own table open anything here; the X11 hosts' ways of
    // starting a run ("-root", "--delay 7") are switches outside it.
    const CommandLine commandLine = parseHostSwitches(win32::commandLineArguments());
    if (!commandLine.error.empty()) {
        OutputDebugStringW(win32::toWide("Canvasfall: " + commandLine.error + "\n").c_str());
        return 2;
    }
    const DesktopFacts facts {
        [] { return FindWindowW(nullptr, win32::toWide(HostDialogTitle).c_str()) != nullptr; },
        [&] { return instanceMutex.anotherInstanceRunning(); },
    };
    const ModeChoice choice = chooseMode(commandLine.switchWords, facts);
    switch (choice.mode) {
    case Mode::Run:
        return runScreensaver(instance, commandLine.overrides);
    case Mode::Preview: {
        // Window handles fit in 32 bits, also in a 64-bit process, so the number names it.
        const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(choice.windowId));
        if (choice.windowId == 0 || !IsWindow(host))
            return 0;
        return runPreview(instance, host);
    }
    case Mode::Configure:
        runSetup(choice.windowId);
        break;
    case Mode::Password:
        win32::frmEnterPassword::changePassword();
        break;
    case Mode::None:
        break;
    }
    return 0;
}
