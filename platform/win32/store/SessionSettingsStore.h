#pragma once

#include "store/SettingsStore.h"

#include <map>
#include <string>

namespace canvasfall::win32 {

// Settings held in memory for one process: what a run reads while no lasting store is wired in,
// and what the shell's tests hand a window. Keys match without regard to case.
class SessionSettingsStore final : public SettingsStore {
public:
    std::string location() const override { return "(this session only)"; }

private:
    std::optional<std::string> storedValue(std::string_view key) const override;
    WriteResult storeValues(const std::vector<SettingEntry>& entries) override;

    std::map<std::string, std::string> m_values; // by the key in lower case
};

} // namespace canvasfall::win32
