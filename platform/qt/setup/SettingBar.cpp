/*
 * Builds a horizontal scroll bar for one setting, with its range taken from the settings table's
 * row for the key.
 */
#include "SettingBar.h"

#include "store/SettingsTable.h"

#include <QScrollBar>

namespace canvasfall {

QScrollBar* createSettingBar(
    const QString& objectName, std::string_view key, int singleStep, int pageStep, QWidget* parent)
{
    // The key must name a table row; the assertion checks this only in debug builds.
    const SettingSpec* row = findSetting(key);
    Q_ASSERT(row);
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(objectName);
    bar->setRange(row->minimum, row->maximum);
    bar->setSingleStep(singleStep);
    bar->setPageStep(pageStep);
    bar->setInvertedControls(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setMinimumWidth(180);
    return bar;
}

} // namespace canvasfall
