#include "SettingsFileWatch.h"

#include <cstring>
#include <sys/inotify.h>
#include <system_error>

namespace canvasfall {

SettingsFileWatch::SettingsFileWatch(
    sd_event* loop, std::filesystem::path filePath, std::function<void()> changed)
    : m_filePath(std::move(filePath))
    , m_changed(std::move(changed))
{
    const std::filesystem::path folder = m_filePath.parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // A file written in place is complete when it is closed (its creation would find it empty);
    // one put in place whole arrives by a rename; one deleted or renamed away is gone.
    constexpr std::uint32_t Changes
        = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ONLYDIR;
    sd_event_source* watch = nullptr;
    const int failure = sd_event_add_inotify(
        loop, &watch, folder.c_str(), Changes, &SettingsFileWatch::noticed, this);
    if (failure < 0)
        m_failure = folder.string() + ": " + std::strerror(-failure);
    else
        m_watch.reset(watch);
}

int SettingsFileWatch::noticed(sd_event_source*, const struct inotify_event* event, void* watch)
{
    auto* self = static_cast<SettingsFileWatch*>(watch);
    // The folder holds other files too (the picture list, the writers' temporary files). An
    // event without a name is about the folder itself (it went away) or says that events were
    // lost: the file may have changed either way.
    const bool aboutTheFile = event->len == 0 || self->m_filePath.filename() == event->name;
    if (aboutTheFile && self->m_changed)
        self->m_changed();
    return 0;
}

} // namespace canvasfall
