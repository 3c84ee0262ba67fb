#pragma once

#include <QWidget>

class QLabel;

namespace canvasfall {

// The clock line: a black bar at the bottom left of the window, its text in bold italic yellow.
class CalendarBar final : public QWidget {
public:
    explicit CalendarBar(QWidget* window);

    // Puts the bar at the bottom left of the window as it is now.
    void place();
    // Shows the date and time as they are now.
    void tick();

    const QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};

} // namespace canvasfall
