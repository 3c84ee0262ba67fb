#pragma once

#include <QString>
#include <string_view>

class QScrollBar;
class QWidget;

namespace canvasfall {

// A horizontal scroll bar over the range the settings table gives the key, with the steps the
// arrows and the trough move it by. Right and the right arrow key always increase it.
QScrollBar* createSettingBar(
    const QString& objectName, std::string_view key, int singleStep, int pageStep, QWidget* parent);

} // namespace canvasfall
