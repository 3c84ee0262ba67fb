/*
 * Holds the store's files in a map from path to content and FileVersion. Reads hand the content to
 * the callback in seven-byte pieces, so every parser above it must join pieces. put gives the file
 * a fresh version on every call, while putKeepingVersion changes only the content. A write must
 * run inside withLock, which marks its path as locked for the length of the work; replace throws
 * when called outside it, fails when writeFailure is set, and otherwise stores the file through
 * put.
 */
#include "MemoryFiles.h"

#include <stdexcept>

namespace canvasfall::testing {

namespace {

// Small and odd, so pieces end in the middle of quotes and line ends: a 20-byte file arrives as 7,
// 7 and 6 bytes.
constexpr std::size_t PieceBytes = 7;

} // namespace

std::optional<std::string> MemoryFiles::content(const std::filesystem::path& path) const
{
    const auto found = m_files.find(path);
    if (found == m_files.end())
        return std::nullopt;
    return found->second.content;
}

void MemoryFiles::put(
    const std::filesystem::path& path, std::string content, std::chrono::seconds age)
{
    File& file = m_files[path];
    file.content = std::move(content);
    // A new file each time, as an atomic replacement makes.
    const auto stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch() - age);
    // The index comes from m_nextIndex and rises on every put, so two puts within one clock tick
    // still give different versions; both stamps are set to now minus age.
    file.version = { true, 1, m_nextIndex++, file.content.size(), stamp, stamp };
}

void MemoryFiles::putKeepingVersion(const std::filesystem::path& path, std::string content)
{
    File& file = m_files.at(path);
    file.content = std::move(content);
}

bool MemoryFiles::isVisibleFile(const std::filesystem::path& path) const
{
    // A name starting with a dot counts as hidden: "/d/.x" can be in the map and still not be
    // visible.
    return m_files.contains(path) && !path.filename().string().starts_with('.');
}

FileVersion MemoryFiles::version(const std::filesystem::path& path) const
{
    const auto found = m_files.find(path);
    // A missing file gives a default-constructed FileVersion.
    return found == m_files.end() ? FileVersion {} : found->second.version;
}

std::optional<std::string> MemoryFiles::read(
    const std::filesystem::path& path, const Piece& piece) const
{
    ++reads;
    const auto found = m_files.find(path);
    if (found == m_files.end())
        return std::nullopt;
    const std::string_view content = found->second.content;
    // An unreadable file delivers its first half, rounded down by integer division (a 5-byte file
    // gives 2 bytes), and then reports a failure, so callers see partial content together with a
    // reason.
    if (unreadable.contains(path)) {
        piece(content.substr(0, content.size() / 2));
        return "Permission denied";
    }
    for (std::size_t at = 0; at < content.size(); at += PieceBytes)
        piece(content.substr(at, PieceBytes));
    return std::nullopt;
}

WriteResult MemoryFiles::withLock(
    const std::filesystem::path& path, const std::function<WriteResult()>& work)
{
    // insert reports false when the path is already locked, so taking the lock on the same path
    // inside itself throws.
    if (!m_locked.insert(path).second)
        throw std::logic_error("the lock of " + path.string() + " is taken twice");
    WriteResult result = work();
    m_locked.erase(path);
    return result;
}

WriteResult MemoryFiles::replace(const std::filesystem::path& path, std::string_view content)
{
    if (!m_locked.contains(path))
        throw std::logic_error(path.string() + " is replaced without its lock");
    // This is checked only after the lock check, and a failing replace returns before put, so the
    // stored content and version stay as they were.
    if (writeFailure)
        return WriteResult::failure("Could not write " + path.string() + ": " + *writeFailure);
    put(path, std::string(content));
    return WriteResult::success();
}

} // namespace canvasfall::testing
