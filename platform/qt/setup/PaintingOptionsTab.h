#pragma once

#include "store/PictureListFile.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QScrollBar;

namespace canvasfall {

class PictureListEditor;
class SettingWriter;
class SettingsStore;

// The "Painting Options" tab: technique, filter, speed and background colour above, the
// picture list below.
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
};

} // namespace canvasfall
