#pragma once

#include "PictureList.h"

#include <optional>

namespace canvasfall {

class DialogPrompts;

// The rules of the picture list's four buttons, without the list box: what Add Files asks about
// the files chosen, what Add Folder adds, what Delete File says without a selection, and what is
// told when the list could not be saved. Each returns the row to select once the list is shown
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
    std::optional<int> deleteFile(int selectedRow);
    std::optional<int> clearAll();

private:
    // Asks whether a file that is empty or cannot be found should be added all the same.
    bool accepts(const std::string& entry);
    void reportFailure(const WriteResult& result, const std::string& what);

    PictureList m_list;
    DialogPrompts& m_prompts;
};

} // namespace canvasfall
