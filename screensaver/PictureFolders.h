#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace canvasfall {

// Turns the folders a picture list names into the pictures in them. A folder stands for every
// picture file in it and in its subfolders, in natural name order ("img2" before "img10"), each
// subfolder walked where its name falls among the files. Only names are read, never a picture's
// content, so a folder of thousands of pictures is listed in a moment; whether a file really is
// a picture is the loader's to find out when it is shown.
//
// Names beginning with '.' are hidden and skipped, files and folders alike, and so are the folders
// that file systems, NAS boxes and desktops fill with their own things: thumbnails, recycle bins,
// the system's volume data (isClutterFolder). Folders the person excluded are left out with
// everything in them. Symbolic links are
// followed, but a folder reached again, through a link or a loop of links, is walked only once.
// A folder that cannot be read is left out, and the walk goes on with the rest. A walk can be
// stopped between two entries, since a folder on a sleeping network disk can take minutes.
class PictureFolders {
public:
    // A folder that could not be read, and the system's reason ("Permission denied").
    struct Problem {
        std::filesystem::path folder;
        std::string reason;

        friend bool operator==(const Problem&, const Problem&) = default;
    };

    struct Result {
        std::vector<std::filesystem::path> pictures;
        std::vector<Problem> problems;
        // True when the walk stopped at the maximum number of pictures.
        bool stoppedAtMaximum = false;
    };

    // A bound on what one list expands to, so naming a folder as large as a whole disk ends in a
    // list that still fits in memory (some 100 bytes a path) and in a walk of seconds, not hours.
    static constexpr std::size_t DefaultMaximumPictures = 100'000;

    // extensions: the file name endings of the formats the shell's decoder reads ("jpg", "png",
    // ".JPEG"...), with or without the dot, in any case.
    explicit PictureFolders(
        std::vector<std::string> extensions, std::size_t maximumPictures = DefaultMaximumPictures);

    // The same, with the extensions asked of extensionsSource only when a first name must be
    // judged: a shell may find its decoder's formats costly to list, and a list that names no
    // folder never needs them.
    explicit PictureFolders(std::function<std::vector<std::string>()> extensionsSource,
        std::size_t maximumPictures = DefaultMaximumPictures);

    // What a folder holds, as the system lists it (without "." and "..", in any order), and in
    // error what stopped the listing: the entries read before it still count.
    using Listing = std::function<std::vector<std::filesystem::directory_entry>(
        const std::filesystem::path& folder, std::error_code& error)>;
    // The system's own listing, which the walk uses unless it is given another.
    static std::vector<std::filesystem::directory_entry> listFolder(
        const std::filesystem::path& folder, std::error_code& error);
    void setListing(Listing listing) { m_listing = std::move(listing); }

    // Folders left out of the walk with everything below them, as the person chose them. A
    // folder matches by the path it is reached by or by where it really is, so an excluded
    // folder stays out when the list reaches it through a link. Each is resolved once, when the
    // walk starts.
    void setExcludedFolders(std::vector<std::filesystem::path> folders)
    {
        m_excluded = std::move(folders);
    }

    // True for the name of a folder that holds no pictures of the person's own: a NAS's thumbnails
    // ("@eaDir"), a desktop's (".thumbnails"), the recycle bins of NAS shares ("#recycle") and of
    // Windows ("$RECYCLE.BIN"), and Windows' "System Volume Information". The last two live on
    // file systems that ignore case, and are compared without regard to ASCII case.
    static bool isClutterFolder(std::string_view name);

    // Told the entries of a list that are not folders, in their order, as soon as every entry is
    // known to be one or not, before the folders are walked.
    using FilesKnown = std::function<void(const std::vector<std::filesystem::path>& files)>;

    // The list's entries in their order, each that names a folder (or a link to one) replaced by
    // the pictures in that folder; the others are kept as they are, for the loader to judge.
    // Once stop is requested the walk ends at the next entry, with what it has found so far.
    // filesKnown, if given, hears of the entries that are not folders when the list names both
    // files and folders.
    Result expand(const std::vector<std::filesystem::path>& entries, std::stop_token stop = {},
        const FilesKnown& filesKnown = {}) const;

    // The pictures in folder and its subfolders, in the order they are shown.
    Result walk(const std::filesystem::path& folder) const;

    // True when name ends in one of the extensions, compared without regard to ASCII case.
    bool isPictureName(std::string_view name) const;

private:
    // The excluded folders as they are compared: as given and as resolved on the disk.
    using ExcludedPaths = std::vector<std::filesystem::path::string_type>;
    ExcludedPaths resolvedExclusions() const;
    static bool isExcluded(const ExcludedPaths& excluded, const std::filesystem::path& path);

    void walkInto(const std::filesystem::path& folder, Result& result, const std::stop_token& stop,
        const ExcludedPaths& excluded) const;
    // Lower case, without the dot; asked of the source, if any, at the first call.
    const std::vector<std::string>& extensions() const;

    // A walker made with a source fills its extensions at most once, on the thread that judges
    // the first name: such a walker is not shared between threads.
    mutable std::function<std::vector<std::string>()> m_extensionsSource;
    mutable std::vector<std::string> m_extensions;
    std::size_t m_maximumPictures;
    Listing m_listing = &PictureFolders::listFolder;
    std::vector<std::filesystem::path> m_excluded;
};

} // namespace canvasfall
