#pragma once

#include "PictureListEditor.h"
#include "SettingBar.h"
#include "SetupPage.h"

namespace canvasfall {
class DialogPrompts;
class SettingsStore;
} // namespace canvasfall

namespace canvasfall::win32 {

class SettingWriter;

// "Painting Options": the technique and background options, the filter and speed bars, whether
// larger pictures are shrunk to the screen, the picture list editor, and under it how the list
// is shown: shuffled or not, on every monitor or on the primary one.
class PaintingOptionsTab final : public SetupPage {
public:
    PaintingOptionsTab(SettingWriter& writer, PictureListFile listFile, DialogPrompts& prompts);

    // Shows the stored values; writes nothing.
    void load(const SettingsStore& store);
    PictureListEditor& pictureListEditor() { return m_pictureList; }

private:
    void initialize(HWND tooltips) override;
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The smallest picture's box changed: stored when it holds a number.
    void minimumSizeEdited();
    void showFilter(int value);
    void showSpeed(int value);

    SettingWriter& m_writer;
    PictureListEditor m_pictureList;
    SettingBar m_filter;
    SettingBar m_speed;
    bool m_loadingMinimumSize = false;
};

} // namespace canvasfall::win32
