/*
 * Reads and writes the quoted picture list through StoreFiles. Reading streams the file through a
 * parser capped at MaximumEntries. Writing checks every entry first and then replaces the whole
 * file under its lock.
 */
#include "PictureListFile.h"

#include "PictureListParser.h"

namespace canvasfall {

PictureListFile::PictureListFile(StoreFiles& files, std::filesystem::path path)
    : m_files(files)
    , m_path(std::move(path))
{
}

std::vector<std::string> PictureListFile::read(std::string* error) const
{
    // A missing, hidden or non-regular file gives an empty list with no error.
    if (!m_files.isVisibleFile(m_path))
        return {};
    // Only the entries a list can hold are kept: a list file of any size then costs no more
    // memory than a full list.
    PictureListParser parser(MaximumEntries);
    const std::optional<std::string> problem
        = m_files.read(m_path, [&parser](std::string_view piece) { parser.feed(piece); });
    parser.finish();
    // Without an error pointer, read failures and excess entries pass silently, and only the
    // entries are returned.
    if (!error)
        return parser.takeEntries();
    // A read failure takes precedence. The count message is written only when *error is still
    // empty. For example, a 40000-line file reports "names 40000 pictures, more than the 32767".
    if (problem) {
        *error = "Could not read " + m_path.string() + ": " + *problem;
    } else if (parser.count() > MaximumEntries && error->empty()) {
        *error = m_path.string() + " names " + std::to_string(parser.count())
            + " pictures, more than the " + std::to_string(MaximumEntries) + " a list can hold";
    }
    return parser.takeEntries();
}

std::vector<std::string> PictureListFile::parse(std::string_view content)
{
    // This parser has no cap, so every entry of the content is kept.
    PictureListParser parser;
    parser.feed(content);
    parser.finish();
    return parser.takeEntries();
}

std::string PictureListFile::format(const std::vector<std::string>& entries)
{
    std::string content;
    // Each entry becomes a quoted line ending in CR LF, for example "\"a.jpg\"\r\n". No entries
    // give an empty string.
    for (const std::string& entry : entries)
        content += '"' + entry + "\"\r\n";
    return content;
}

WriteResult PictureListFile::write(const std::vector<std::string>& entries)
{
    if (entries.size() > MaximumEntries)
        return WriteResult::failure(
            "The list can hold at most " + std::to_string(MaximumEntries) + " pictures");
    for (const std::string& entry : entries) {
        // The format has no escapes, so such a path could not be read back as one entry.
        if (entry.find_first_of("\"\r\n") != std::string::npos)
            return WriteResult::failure("The picture path " + entry
                + " holds a double quote or a line break, which the picture list cannot store");
    }

    // All checks happen before the lock is taken, so a refused write never touches the file.
    return m_files.withLock(m_path, [&] { return m_files.replace(m_path, format(entries)); });
}

} // namespace canvasfall
