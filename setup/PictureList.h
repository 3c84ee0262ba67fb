#pragma once

#include "store/PictureListFile.h"
#include "store/WriteResult.h"

#include <string>
#include <vector>

namespace canvasfall {

// The dialog's picture list and its file. Every change rewrites the whole file; when the file
// cannot be written the change is undone, so the list always shows what the screensaver will
// read, and the reason is returned for the person.
class PictureList {
public:
    explicit PictureList(PictureListFile file);

    const std::filesystem::path& filePath() const { return m_file.path(); }
    const std::vector<std::string>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }

    // Replaces the entries with those of the file (none when it is missing). When the file
    // cannot be read whole, the reason is kept and every change is refused, so the file is never
    // replaced by a list that lacks the pictures it could not read.
    void load();
    const std::string& readError() const { return m_readError; }

    WriteResult append(const std::vector<std::string>& paths);
    WriteResult removeAt(int index);
    WriteResult clear();
    // Writes the entries as they are; the editor does this even when a delete found nothing to
    // delete, so the file is brought in line with the list.
    WriteResult save();

    // The entry to select after the entry at removedIndex went: the one that took its place, or
    // the new last one when the last was removed; -1 when the list is empty.
    static int selectionAfterRemoval(int removedIndex, int remainingCount);

private:
    WriteResult commit(std::vector<std::string> changed);

    PictureListFile m_file;
    std::vector<std::string> m_entries;
    std::string m_readError;
};

} // namespace canvasfall
