#include "PictureFolders.h"

#include "NaturalOrder.h"
#include "store/Utf8Text.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace canvasfall {

namespace fs = std::filesystem;

namespace {

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A file name as UTF-8 text. On POSIX systems that is the name's own bytes, without a copy
// through another encoding; on Windows the name is converted from UTF-16. The system's own form
// of a name picks the overload: an if constexpr outside a template would compile both branches,
// and each fails to compile on the other system.
[[maybe_unused]] std::string utf8Name(const std::string& native)
{
    return native;
}

[[maybe_unused]] std::string utf8Name(const std::wstring& native)
{
    const std::u8string name = fs::path(native).u8string();
    return std::string(name.begin(), name.end());
}

std::string nameOf(const fs::path& path)
{
    return utf8Name(path.filename().native());
}

// A path as exclusions compare it: without "." and "..", without a separator at its end, and on
// Windows, whose file systems ignore case, in lower case.
fs::path::string_type comparable(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    fs::path::string_type text = normal.native();
#ifdef _WIN32
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
#endif
    return text;
}

// A file or a folder met in a folder, with what sorting and walking it need.
struct Found {
    std::string name;
    fs::path path;
    bool folder = false;
    fs::path canonical; // of a folder: where it really is, to walk it only once
};

// What is still to be walked of one folder, in order.
struct Level {
    std::vector<Found> found;
    std::size_t next = 0;
};

// Extensions as they are compared: lower case, without the dot.
std::vector<std::string> normalized(std::vector<std::string> extensions)
{
    for (std::string& extension : extensions) {
        if (!extension.empty() && extension.front() == '.')
            extension.erase(0, 1);
        std::transform(extension.begin(), extension.end(), extension.begin(), lowered);
    }
    return extensions;
}

} // namespace

PictureFolders::PictureFolders(std::vector<std::string> extensions, std::size_t maximumPictures)
    : m_extensions(normalized(std::move(extensions)))
    , m_maximumPictures(maximumPictures)
{
}

PictureFolders::PictureFolders(
    std::function<std::vector<std::string>()> extensionsSource, std::size_t maximumPictures)
    : m_extensionsSource(std::move(extensionsSource))
    , m_maximumPictures(maximumPictures)
{
}

const std::vector<std::string>& PictureFolders::extensions() const
{
    if (m_extensionsSource)
        m_extensions = normalized(std::exchange(m_extensionsSource, nullptr)());
    return m_extensions;
}

bool PictureFolders::isPictureName(std::string_view name) const
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view ending = name.substr(dot + 1);
    const std::vector<std::string>& known = extensions();
    return std::any_of(known.begin(), known.end(), [ending](const std::string& ext) {
        return ext.size() == ending.size()
            && std::equal(ext.begin(), ext.end(), ending.begin(),
                [](char wanted, char c) { return wanted == lowered(c); });
    });
}

bool PictureFolders::isClutterFolder(std::string_view name)
{
    // NAS boxes keep their thumbnails and recycle bins on file systems that keep case, and write
    // these names exactly so.
    if (name == "@eaDir" || name == ".thumbnails" || name == "#recycle")
        return true;
    return sameIgnoringCase(name, "$RECYCLE.BIN")
        || sameIgnoringCase(name, "System Volume Information");
}

PictureFolders::ExcludedPaths PictureFolders::resolvedExclusions() const
{
    ExcludedPaths excluded;
    for (const fs::path& folder : m_excluded) {
        excluded.push_back(comparable(folder));
        std::error_code error;
        const fs::path real = fs::canonical(folder, error);
        if (!error)
            excluded.push_back(comparable(real));
    }
    return excluded;
}

bool PictureFolders::isExcluded(const ExcludedPaths& excluded, const fs::path& path)
{
    if (excluded.empty())
        return false;
    return std::find(excluded.begin(), excluded.end(), comparable(path)) != excluded.end();
}

std::vector<fs::directory_entry> PictureFolders::listFolder(
    const fs::path& folder, std::error_code& error)
{
    std::vector<fs::directory_entry> entries;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
        entries.push_back(*entry);
    return entries;
}

PictureFolders::Result PictureFolders::expand(
    const std::vector<fs::path>& entries, std::stop_token stop, const FilesKnown& filesKnown) const
{
    Result result;
    const ExcludedPaths excluded = resolvedExclusions();
    // Whether each entry is a folder is asked first, so that the files among them are known
    // before a folder is walked: a walk can take long, and the files can be shown meanwhile.
    std::vector<bool> folder(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (stop.stop_requested())
            return result;
        std::error_code error;
        folder[i] = fs::is_directory(entries[i], error);
    }
    // Without a folder the files are the whole list, and without a file there is nothing to tell.
    if (filesKnown && std::find(folder.begin(), folder.end(), true) != folder.end()
        && std::find(folder.begin(), folder.end(), false) != folder.end()) {
        std::vector<fs::path> files;
        for (std::size_t i = 0; i < entries.size() && files.size() < m_maximumPictures; ++i) {
            if (!folder[i])
                files.push_back(entries[i]);
        }
        filesKnown(files);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (result.stoppedAtMaximum || stop.stop_requested())
            break;
        if (folder[i]) {
            walkInto(entries[i], result, stop, excluded);
        } else if (result.pictures.size() < m_maximumPictures) {
            result.pictures.push_back(entries[i]);
        } else {
            result.stoppedAtMaximum = true;
        }
    }
    return result;
}

PictureFolders::Result PictureFolders::walk(const fs::path& folder) const
{
    Result result;
    walkInto(folder, result, {}, resolvedExclusions());
    return result;
}

void PictureFolders::walkInto(const fs::path& top, Result& result, const std::stop_token& stop,
    const ExcludedPaths& excluded) const
{
    std::unordered_set<fs::path::string_type> walked;
    std::vector<Level> levels;

    // Lists folder's pictures and subfolders in natural order, unless it has been walked already.
    const auto enter = [&](const fs::path& folder, const fs::path& canonical) {
        if (!walked.insert(canonical.native()).second)
            return;
        Level level;
        std::error_code error;
        const std::vector<fs::directory_entry> listed = m_listing(folder, error);
        for (const fs::directory_entry& entry : listed) {
            if (stop.stop_requested())
                return;
            std::string name = nameOf(entry.path());
            if (name.empty() || name.front() == '.')
                continue;
            // The kind of an entry comes with its name from most file systems; only a link, or
            // an entry of a file system that does not say, costs a look at the file itself.
            std::error_code kindError;
            if (entry.is_directory(kindError)) {
                // A real subfolder is where its parent really is; only a link needs resolving.
                if (isClutterFolder(name))
                    continue;
                fs::path real = entry.is_symlink(kindError) ? fs::canonical(entry.path(), kindError)
                                                            : canonical / entry.path().filename();
                if (!kindError && !isExcluded(excluded, entry.path())
                    && !isExcluded(excluded, real))
                    level.found.push_back({ std::move(name), entry.path(), true, std::move(real) });
            } else if (isPictureName(name) && entry.is_regular_file(kindError)) {
                level.found.push_back({ std::move(name), entry.path(), false, {} });
            }
        }
        // A folder that stops being readable part way still gives what was read of it.
        if (error)
            result.problems.push_back({ folder, error.message() });
        std::sort(level.found.begin(), level.found.end(),
            [](const Found& a, const Found& b) { return naturallyBefore(a.name, b.name); });
        levels.push_back(std::move(level));
    };

    std::error_code error;
    const fs::path canonical = fs::canonical(top, error);
    if (error) {
        result.problems.push_back({ top, error.message() });
        return;
    }
    if (isExcluded(excluded, top) || isExcluded(excluded, canonical))
        return;
    enter(top, canonical);
    // Depth first, without recursion: a chain of folders as deep as the system allows must not
    // run out of stack.
    while (!levels.empty() && !stop.stop_requested()) {
        Level& level = levels.back();
        if (level.next == level.found.size()) {
            levels.pop_back();
            continue;
        }
        Found found = std::move(level.found[level.next++]);
        if (found.folder) {
            enter(found.path, found.canonical);
        } else if (result.pictures.size() < m_maximumPictures) {
            result.pictures.push_back(std::move(found.path));
        } else {
            result.stoppedAtMaximum = true;
            return;
        }
    }
}

} // namespace canvasfall
