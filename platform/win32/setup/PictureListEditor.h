#pragma once

#include "setup/PictureList.h"

#include <string>
#include <string_view>
#include <windows.h>

namespace canvasfall::win32 {

// The lower half of "Painting Options": the picture list box, its count and its four buttons.
// Every change goes through PictureList, which rewrites the list file.
class PictureListEditor {
public:
    explicit PictureListEditor(PictureListFile file);

    // Takes the page's controls and fills the list box from the file.
    void attach(HWND page, HWND tooltips);
    int count() const { return m_list.count(); }

    // Handles a command of the page; false when it is not one of the editor's.
    bool command(int id);

private:
    void addFiles();
    void addFolder();
    void deleteFile();
    void clearAll();
    bool confirmDoubtfulFile(const std::string& path, std::string_view problem);
    void showEntries(int selection);
    void showCount();
    void reportFailure(const WriteResult& result, std::string_view what);

    PictureList m_list;
    HWND m_page = nullptr;
    HWND m_listBox = nullptr;
};

} // namespace canvasfall::win32
