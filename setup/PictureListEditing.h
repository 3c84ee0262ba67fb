#pragma once

#include "PictureList.h"
#include "store/ExcludedFoldersFile.h"

#include <optional>
#include <string>
#include <vector>

namespace canvasfall {

class DialogPrompts;

// The rules of the picture list's buttons, without the list box: what Add Files asks about
// the files chosen, what Add Folder adds, which folders Exclude Folder leaves out (kept in the
// file of excluded folders beside the list), what Delete File says without a selection, and what
// is told when the list could not be saved. Each returns the row to select once the list is shown
// again (-1: none), or nothing when nothing changed and the list need not be shown again.
class PictureListEditing {
public:
    PictureListEditing(PictureListFile file, DialogPrompts& prompts);

    const PictureList& list() const { return m_list; }
    // Reads the file again; see PictureList::load.
    void load() { m_list.load(); }
    // Tells the person when the list could not be read whole; false when it was.
    bool tellReadFailure();

    std::optional<int> addFiles(int selectedRow);
    std::optional<int> addFolder(int selectedRow);
    // A folder inside one of the list's folders is left out of the run with its subfolders; an
    // excluded folder chosen again is shown again, when the person says so.
    std::optional<int> excludeFolder(int selectedRow);
    // The folders excluded now, as list entries, in the order they were excluded.
    std::vector<std::string> excludedFolders() const;
    std::optional<int> deleteFile(int selectedRow);
    std::optional<int> clearAll();

private:
    // Asks whether a file that is empty or cannot be found should be added all the same.
    bool accepts(const std::string& entry);
    void reportFailure(const WriteResult& result, const std::string& what);

    // Whether folder lies inside a folder the list names; that folder itself does not count.
    bool isInsideListedFolder(const std::string& folder) const;

    PictureList m_list;
    ExcludedFoldersFile m_excluded;
    DialogPrompts& m_prompts;
};

} // namespace canvasfall
