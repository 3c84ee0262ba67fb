#pragma once

#include <filesystem>

namespace canvasfall {

// IdleMinutes, as the settings dialog stores it in the person's settings file: the minutes
// without input after which the watcher starts a run.
class IdleMinutesSetting {
public:
    explicit IdleMinutesSetting(std::filesystem::path filePath);

    const std::filesystem::path& filePath() const { return m_filePath; }
    // The stored minutes; 0 (off) when the file, the key or a number is missing.
    int read() const;

private:
    std::filesystem::path m_filePath;
};

} // namespace canvasfall
