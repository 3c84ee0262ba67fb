#include "music/NullMidiPlayer.h"
#include "platform/win32/screensaver/frmMain.h"
#include "platform/win32/setup/Setup.h"
#include "platform/win32/setup/frmEnterPassword.h"
#include "platform/win32/store/RegistrySettingsStore.h"
#include "platform/win32/system/CommandLineArguments.h"
#include "platform/win32/system/InstanceMutex.h"
#include "platform/win32/system/WideText.h"
#include "screensaver/SteadyClock.h"
#include "startup/ModeDispatch.h"
#include "store/StoreFiles.h"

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

// The fixed folder of the picture list, the default picture and the songs.
const std::filesystem::path DataFolderPath = L"C:\\Orvanta\\Canvasfall";

// The data folder's files until the Windows file access joins this build: nothing can be read
// or written, and every write says so.
class UnavailableStoreFiles final : public StoreFiles {
public:
    bool isVisibleFile(const std::filesystem::path&) const override { return false; }
    FileVersion version(const std::filesystem::path&) const override { return {}; }
    std::optional<std::string> read(const std::filesystem::path&, const Piece&) const override
    {
        return std::nullopt;
    }
    WriteResult withLock(const std::filesystem::path&, const std::function<WriteResult()>&) override
    {
        return WriteResult::failure("This build cannot write the data folder's files yet.");
    }
    WriteResult replace(const std::filesystem::path&, std::string_view) override
    {
        return WriteResult::failure("This build cannot write the data folder's files yet.");
    }
};

// The user's guide installed beside the program.
std::filesystem::path installedUserGuide()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    return std::filesystem::path(program).parent_path() / L"README.txt";
}

void runSetup(unsigned long ownerId)
{
    win32::RegistrySettingsStore store;
    UnavailableStoreFiles files;
    NullMidiPlayer player;
    // The host names the window the dialog belongs to; a number that names no window is no
    // owner at all, so the dialog still opens on its own.
    HWND owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(ownerId));
    if (owner != nullptr && !IsWindow(owner))
        owner = nullptr;
    win32::Setup setup(
        store, DataFolder(files, DataFolderPath, DataFolderPath), player, installedUserGuide());
    setup.run(owner);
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
    case Mode::Configure:
        runSetup(choice.windowId);
        break;
    case Mode::Password:
        win32::frmEnterPassword::changePassword();
        break;
    // The preview is not on Windows yet.
    case Mode::Preview:
    case Mode::None:
        break;
    }
    return 0;
}
