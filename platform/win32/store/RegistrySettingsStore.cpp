/*
 * Keeps the settings as REG_SZ values under one key of HKEY_CURRENT_USER. storedValue opens the
 * key for reading on each call and reads one value. storeValues first checks every entry, creates
 * the key when needed, then writes the values in order, recording each earlier text so that a
 * failed write can restore them. OpenKey closes the key on every return path, and each failure
 * carries the system's wording from systemReason.
 */
#include "RegistrySettingsStore.h"

#include "platform/win32/system/WideText.h"

#include <windows.h>

namespace canvasfall::win32 {

namespace {

// The system's words for an error code, without the line end Windows puts after them.
std::string systemReason(LSTATUS status)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    // When the system has no text for the code, the number itself is reported in its place.
    if (reason.empty())
        return "error " + std::to_string(status);
    return toUtf8(reason);
}

// A REG_SZ value of an open key; nothing when it is missing or holds another type.
std::optional<std::wstring> readString(HKEY key, const std::wstring& name)
{
    DWORD bytes = 0;
    if (RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    // The value can grow between the two calls; then ask again with its new size.
    for (;;) {
        // The size is in characters, with one extra for a terminator the stored value may lack: 10
        // bytes give 5 + 1 = 6 characters, and an odd 11 bytes still fits in 12.
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LSTATUS status
            = RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        // The returned count includes the terminator: "abc" comes back as 8 bytes, which is 4
        // characters, and the NUL is stripped to leave 3.
        text.resize(bytes / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return text;
    }
}

LSTATUS writeString(HKEY key, const std::wstring& name, const std::wstring& text)
{
    // REG_SZ data counts its terminating NUL, so "abc" is stored as (3 + 1) * 2 = 8 bytes.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(
        key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

// Owns an open registry key.
struct OpenKey {
    HKEY handle = nullptr;
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey()
    {
        if (handle != nullptr)
            RegCloseKey(handle);
    }
};

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring subKey)
    : m_subKey(std::move(subKey))
{
}

std::string RegistrySettingsStore::location() const
{
    return "HKEY_CURRENT_USER\\" + toUtf8(m_subKey);
}

std::optional<std::string> RegistrySettingsStore::storedValue(std::string_view key) const
{
    OpenKey settings;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, KEY_QUERY_VALUE, &settings.handle)
        != ERROR_SUCCESS)
        return std::nullopt;
    const std::optional<std::wstring> text = readString(settings.handle, toWide(key));
    if (!text)
        return std::nullopt;
    return toUtf8(*text);
}

WriteResult RegistrySettingsStore::storeValues(const std::vector<SettingEntry>& entries)
{
    // A NUL would end a REG_SZ text early, so such a value would not read back as written.
    for (const auto& [key, value] : entries) {
        // Every entry is checked before anything is written, so one bad name or value leaves the
        // registry untouched.
        if (key.empty() || key.find('\0') != std::string::npos
            || value.find('\0') != std::string::npos)
            return WriteResult::failure("The setting \"" + key
                + "\" cannot be kept in the registry: a name must not be "
                  "empty, and neither a name nor a value may hold a NUL character.");
    }
    OpenKey settings;
    // The key is created when it does not exist yet. Query access is needed as well, because the
    // earlier texts are read back for the undo.
    const LSTATUS opened = RegCreateKeyExW(HKEY_CURRENT_USER, m_subKey.c_str(), 0, nullptr, 0,
        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &settings.handle, nullptr);
    if (opened != ERROR_SUCCESS)
        return WriteResult::failure(location() + ": " + systemReason(opened));

    struct Earlier {
        std::wstring name;
        std::optional<std::wstring> text;
    };
    std::vector<Earlier> written;
    for (const auto& [key, value] : entries) {
        const std::wstring name = toWide(key);
        // The earlier text is read before the write. When there was no string value, the optional
        // is empty, and the undo deletes the value instead of rewriting it.
        Earlier earlier { name, readString(settings.handle, name) };
        const LSTATUS status = writeString(settings.handle, name, toWide(value));
        if (status != ERROR_SUCCESS) {
            // Undone newest first, so a key named twice ends as it was before the first.
            for (auto undo = written.rbegin(); undo != written.rend(); ++undo) {
                if (undo->text)
                    writeString(settings.handle, undo->name, *undo->text);
                else
                    RegDeleteValueW(settings.handle, undo->name.c_str());
            }
            return WriteResult::failure(location() + "\\" + key + ": " + systemReason(status));
        }
        // Only values that were written successfully are recorded, so the undo touches nothing
        // beyond them.
        written.push_back(std::move(earlier));
    }
    return WriteResult::success();
}

} // namespace canvasfall::win32
