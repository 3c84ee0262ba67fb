#pragma once

#include "ReadOnlyStoreFiles.h"
#include "store/SettingsFile.h"

#include <filesystem>

namespace canvasfall {

// IdleMinutes, as the settings dialog stores it in the person's settings file: the minutes
// without input after which the watcher starts a run. Read by the store's own rules, so that the
// watcher and the dialog always agree on what the file says.
class IdleMinutesSetting {
public:
    explicit IdleMinutesSetting(std::filesystem::path filePath);

    const std::filesystem::path& filePath() const { return m_settings.path(); }
    // The stored minutes; 0 (off) when the file or the key is missing or holds no number.
    int read() const;

private:
    ReadOnlyStoreFiles m_files;
    SettingsFile m_settings;
};

} // namespace canvasfall
