#pragma once

#include "SettingsStore.h"
#include "SettingsText.h"
#include "StoreFiles.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>

namespace canvasfall {

// The settings as a text file a person can read and edit: one "[Config]" section of "Key=Value"
// lines. Every write re-reads the file under its lock and replaces it in one step, so the
// screensaver and the dialog, two processes, never see a torn file or lose each other's keys; a
// write changes only the lines of the keys it sets, and keeps every other byte of the file.
//
// Reads always see the file as it is now, but it is parsed only once for as long as it stays
// the same, so reading every key of a large file costs one parse, not one a key.
class SettingsFile final : public SettingsStore {
public:
    SettingsFile(StoreFiles& files, std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }
    std::string location() const override { return m_path.string(); }

private:
    std::optional<std::string> storedValue(std::string_view key) const override;
    WriteResult storeValues(const std::vector<SettingEntry>& entries) override;

    // The file parsed, parsing it again only when it may have changed. The caller holds m_mutex.
    const SettingsText& current() const;
    // The file's bytes; the reason it could not be read whole, if it could not.
    std::optional<std::string> readFile(std::string& content) const;

    StoreFiles& m_files;
    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    mutable std::optional<SettingsText> m_parsed;
    mutable FileVersion m_parsedVersion;
    mutable std::chrono::nanoseconds m_parsedAt { 0 };
};

} // namespace canvasfall
