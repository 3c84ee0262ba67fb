#pragma once

#include "setup/PictureListEditing.h"

#include <optional>
#include <windows.h>

namespace canvasfall::win32 {

// The lower half of "Painting Options": the picture list box, its count and its four buttons,
// whose rules are the setup core's PictureListEditing, which rewrites the list file.
class PictureListEditor {
public:
    PictureListEditor(PictureListFile file, DialogPrompts& prompts);

    // Takes the page's controls and fills the list box from the file.
    void attach(HWND page);
    int count() const { return m_editing.list().count(); }

    // Handles a command of the page; false when it is not one of the editor's.
    bool command(int id);

private:
    void showChange(std::optional<int> selection);
    void showEntries(int selection);
    void showCount();

    PictureListEditing m_editing;
    HWND m_page = nullptr;
    HWND m_listBox = nullptr;
};

} // namespace canvasfall::win32
