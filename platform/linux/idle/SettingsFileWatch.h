#pragma once

#include "SystemHandles.h"

#include <filesystem>
#include <functional>
#include <string>

namespace canvasfall {

// Calls back when the settings file changes. Every writer replaces the file as a whole, which
// ends a watch on the file itself, so its folder is watched and only the file's name heeded.
class SettingsFileWatch {
public:
    SettingsFileWatch(
        sd_event* loop, std::filesystem::path filePath, std::function<void()> changed);

    // Empty when the watch is in place, else why it is not.
    const std::string& failure() const { return m_failure; }

private:
    static int noticed(sd_event_source*, const struct inotify_event* event, void* watch);

    std::filesystem::path m_filePath;
    std::function<void()> m_changed;
    EventSource m_watch;
    std::string m_failure;
};

} // namespace canvasfall
