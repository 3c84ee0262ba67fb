#pragma once

#include "store/PictureListFile.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QScrollBar;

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
    QWidget* createTechniqueFrame();
    QWidget* createBarsColumn();
    QWidget* createBackgroundFrame();
    QCheckBox* createSwitch(const QString& text, const char* objectName, const char* key);
    void showFilter(int value);
    void showSpeed(int value);

    SettingWriter& m_writer;
    QButtonGroup* m_techniques;
    QButtonGroup* m_backgrounds;
    QCheckBox* m_fit = nullptr;
    QScrollBar* m_filter = nullptr;
    QLabel* m_filterValue = nullptr;
    QScrollBar* m_speed = nullptr;
    QLabel* m_speedValue = nullptr;
    PictureListEditor* m_pictureList;
    QCheckBox* m_shuffle;
    QCheckBox* m_allScreens;
};

} // namespace canvasfall
