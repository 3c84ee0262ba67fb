#pragma once

#include "store/PictureListFile.h"

#include <QWidget>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QScrollBar;
class QSpinBox;

namespace canvasfall {

class PictureListEditor;
class SettingWriter;
class SettingsStore;

// The "Painting Options" tab: technique, filter, speed and background colour above, whether
// larger pictures are shrunk to the screen, the picture list below, and under it how the list is
// shown: shuffled or not, on every monitor or on the primary one.
class PaintingOptionsTab : public QWidget {
    Q_OBJECT
public:
    PaintingOptionsTab(SettingWriter& writer, PictureListFile listFile, QWidget* parent = nullptr);

    // Shows the stored values without writing anything back.
    void load(const SettingsStore& store);

    PictureListEditor* pictureListEditor() const { return m_pictureList; }

private:
    // A frame of radio buttons, each standing for the stored value its description gives.
    QWidget* createOptionFrame(
        const char* name, QButtonGroup* group, const char* key, std::string (*optionName)(int));
    QWidget* createBarsColumn();
    // A check box that writes its setting, 1 or 0, when clicked.
    QCheckBox* createSwitch(const char* name);
    void showFilter(int value);
    void showSpeed(int value);

    SettingWriter& m_writer;
    QButtonGroup* m_techniques;
    QButtonGroup* m_backgrounds;
    QScrollBar* m_filter = nullptr;
    QLabel* m_filterValue = nullptr;
    QScrollBar* m_speed = nullptr;
    QLabel* m_speedValue = nullptr;
    PictureListEditor* m_pictureList;
    QCheckBox* m_fit;
    QCheckBox* m_shuffle;
    QCheckBox* m_allScreens;
    QSpinBox* m_minimumSize;
};

} // namespace canvasfall
