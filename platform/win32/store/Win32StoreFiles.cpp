#include "Win32StoreFiles.h"

#include "platform/win32/system/SystemError.h"
#include "platform/win32/system/WideText.h"

#include <chrono>
#include <thread>
#include <vector>
#include <windows.h>

namespace canvasfall::win32 {

namespace {

using namespace std::chrono_literals;

constexpr DWORD ReadPieceSize = 64 * 1024;
// How long a writer waits for another writer's lock before it gives up.
constexpr auto LockPatience = 5s;
constexpr auto LockRetry = 50ms;
// Between 1601, where Windows counts its file times from, and 1970.
constexpr std::uint64_t FileTimeToUnixEpoch = 116444736000000000ULL;

class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        if (valid())
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

std::chrono::nanoseconds sinceUnixEpoch(FILETIME time)
{
    const std::uint64_t ticks
        = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    if (ticks < FileTimeToUnixEpoch)
        return std::chrono::nanoseconds(0);
    return std::chrono::nanoseconds((ticks - FileTimeToUnixEpoch) * 100);
}

std::string describe(const char* what, const std::filesystem::path& path, DWORD error)
{
    return std::string(what) + " " + toUtf8(path.wstring()) + ": " + systemErrorText(error);
}

// Every missing folder on the way to path's folder.
DWORD createFolderOf(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return error ? static_cast<DWORD>(error.value()) : ERROR_SUCCESS;
}

// Writes content to a new file at path, through to the disk, and closes it; the system's error
// when any step fails.
DWORD writeThrough(const std::filesystem::path& path, std::string_view content)
{
    const Handle file(CreateFileW(
        path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return GetLastError();
    std::size_t written = 0;
    while (written < content.size()) {
        DWORD wrote = 0;
        const auto chunk = static_cast<DWORD>(
            std::min<std::size_t>(content.size() - written, std::size_t { 1 } << 30));
        if (!WriteFile(file.get(), content.data() + written, chunk, &wrote, nullptr))
            return GetLastError();
        written += wrote;
    }
    // On the disk before it takes the old file's place, so a power cut leaves one whole file.
    if (!FlushFileBuffers(file.get()))
        return GetLastError();
    return ERROR_SUCCESS;
}

} // namespace

bool Win32StoreFiles::isVisibleFile(const std::filesystem::path& path) const
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) == 0;
}

FileVersion Win32StoreFiles::version(const std::filesystem::path& path) const
{
    const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr));
    FileVersion version;
    BY_HANDLE_FILE_INFORMATION information {};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &information))
        return version;
    version.exists = true;
    version.volume = information.dwVolumeSerialNumber;
    version.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32)
        | information.nFileIndexLow;
    version.size
        = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    version.modified = sinceUnixEpoch(information.ftLastWriteTime);
    FILE_BASIC_INFO basic {};
    // The change time moves with every change even when the write time is set back.
    if (GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic)) {
        FILETIME changed {};
        changed.dwLowDateTime = static_cast<DWORD>(basic.ChangeTime.QuadPart);
        changed.dwHighDateTime = static_cast<DWORD>(basic.ChangeTime.QuadPart >> 32);
        version.changed = sinceUnixEpoch(changed);
    } else {
        version.changed = version.modified;
    }
    return version;
}

std::optional<std::string> Win32StoreFiles::read(
    const std::filesystem::path& path, const Piece& piece) const
{
    if (!isVisibleFile(path))
        return std::nullopt;
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        // Gone between the look and the opening: missing, as if it had never been.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        return describe("cannot open", path, error);
    }
    std::vector<char> buffer(ReadPieceSize);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer.data(), ReadPieceSize, &got, nullptr))
            return describe("cannot read", path, GetLastError());
        if (got == 0)
            return std::nullopt;
        piece(std::string_view(buffer.data(), got));
    }
}

WriteResult Win32StoreFiles::withLock(
    const std::filesystem::path& path, const std::function<WriteResult()>& work)
{
    if (const DWORD error = createFolderOf(path); error != ERROR_SUCCESS)
        return WriteResult::failure(describe("cannot create the folder of", path, error));
    std::filesystem::path lockPath = path;
    lockPath += L".lock";
    // Opened with no sharing, the file is this writer's alone; the system closes it, and so
    // deletes it, when a writer dies holding it, so no lock is ever left behind.
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    for (;;) {
        const Handle lock(CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
            OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (lock.valid())
            return work();
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)
            || std::chrono::steady_clock::now() >= deadline)
            return WriteResult::failure(describe("cannot lock", path, error));
        std::this_thread::sleep_for(LockRetry);
    }
}

WriteResult Win32StoreFiles::replace(const std::filesystem::path& path, std::string_view content)
{
    if (const DWORD error = createFolderOf(path); error != ERROR_SUCCESS)
        return WriteResult::failure(describe("cannot create the folder of", path, error));
    std::filesystem::path temporary = path;
    temporary += L".new";
    if (const DWORD error = writeThrough(temporary, content); error != ERROR_SUCCESS) {
        // Closed by now: Windows deletes no file that is still open.
        DeleteFileW(temporary.c_str());
        return WriteResult::failure(describe("cannot write", temporary, error));
    }
    // ReplaceFileW keeps the old file's security and attributes; a first write has no old file.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES
        && ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
            nullptr, nullptr))
        return WriteResult::success();
    if (MoveFileExW(
            temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return WriteResult::success();
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return WriteResult::failure(describe("cannot replace", path, error));
}

} // namespace canvasfall::win32
