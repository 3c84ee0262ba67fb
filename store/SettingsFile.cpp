#include "SettingsFile.h"

#include "Utf8Text.h"

namespace canvasfall {

namespace {

// A file system stamps a change with a coarse clock (a few milliseconds on ext4, seconds on
// some others), so two changes close together can leave the same stamp. A parse is trusted on
// its stamp alone only when the file had not changed for this long before it was read.
constexpr std::chrono::nanoseconds Settled = std::chrono::seconds(3);

std::chrono::nanoseconds now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
}

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

SettingsFile::SettingsFile(StoreFiles& files, std::filesystem::path path)
    : m_files(files)
    , m_path(std::move(path))
{
}

std::optional<std::string> SettingsFile::storedValue(std::string_view key) const
{
    const std::lock_guard lock(m_mutex);
    return current().value(key);
}

const SettingsText& SettingsFile::current() const
{
    const FileVersion version = m_files.version(m_path);
    // Every change of a file, even one that sets its modification time back, stamps its change
    // time with the clock: once that is well before the parse, a later change cannot share it.
    if (m_parsed && version == m_parsedVersion && version.changed < m_parsedAt - Settled)
        return *m_parsed;
    // A file that changed, or may have changed without a new stamp, is read again; when its
    // bytes are what they were, the parse still holds. A file that cannot be read counts as
    // what could be read of it.
    const std::chrono::nanoseconds readAt = now();
    std::string content;
    readFile(content);
    if (!m_parsed || content != m_parsed->content())
        m_parsed = SettingsText(std::move(content));
    m_parsedVersion = version;
    m_parsedAt = readAt;
    return *m_parsed;
}

std::optional<std::string> SettingsFile::readFile(std::string& content) const
{
    // Sized at once: a settings file may be large, and a string that grows piece by piece needs
    // its old and its new buffer at the same time. A size beyond what is read at all (a sparse
    // file, a device's made-up size) must not be asked of the allocator.
    const std::uint64_t size = m_files.version(m_path).size;
    if (size <= StoreFiles::MaximumFileBytes)
        content.reserve(size);
    return m_files.read(m_path, [&content](std::string_view piece) { content.append(piece); });
}

WriteResult SettingsFile::storeValues(const std::vector<SettingEntry>& entries)
{
    for (const auto& [key, value] : entries) {
        if (withoutBlanks(key).empty() || key.find('=') != std::string::npos || holdsLineBreak(key))
            return WriteResult::failure('"' + key + "\" cannot be a setting's name");
        if (holdsLineBreak(value))
            return WriteResult::failure("The value of " + key + " cannot hold a line break");
    }

    return m_files.withLock(m_path, [&] {
        // A file that is there but cannot be read would otherwise be replaced by one that holds
        // only the keys written now: every other setting would be lost.
        std::string content;
        if (const std::optional<std::string> problem = readFile(content))
            return WriteResult::failure("Could not read " + m_path.string() + ": " + *problem);
        return m_files.replace(m_path, SettingsText(std::move(content)).withValues(entries));
    });
}

} // namespace canvasfall
