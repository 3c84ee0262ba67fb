#pragma once

#include "store/SettingsStore.h"

#include <string>

namespace canvasfall::win32 {

// The settings in the per-user registry, as REG_SZ texts under one key, the place an installation
// of the earlier program kept them, so its settings keep working. The registry compares value
// names without regard to case, as the store promises.
//
// A write of several keys is all or none as far as the registry allows: every value is written
// in turn, and when one fails the values already written are put back as they were (or deleted,
// where there was none). Another process can see the values half written for that moment, and a
// crash in the middle leaves them so; the registry offers no way around that without the
// transaction manager, which neither every Windows nor Wine provides.
class RegistrySettingsStore final : public SettingsStore {
public:
    // The key under HKEY_CURRENT_USER the settings live in.
    static constexpr const wchar_t* DefaultKey
        = L"Software\\VB and VBA Program Settings\\Canvasfall\\Config";

    explicit RegistrySettingsStore(std::wstring subKey = DefaultKey);

    std::string location() const override;

private:
    std::optional<std::string> storedValue(std::string_view key) const override;
    WriteResult storeValues(const std::vector<SettingEntry>& entries) override;

    std::wstring m_subKey;
};

} // namespace canvasfall::win32
