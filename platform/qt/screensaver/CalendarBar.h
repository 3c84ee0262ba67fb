#pragma once

#include <QTimer>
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
    // Timer1: tick once a second, from now until the run ends.
    void startTicking() { m_timer1.start(); }
    void stopTicking() { m_timer1.stop(); }

    const QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
    QTimer m_timer1;
};

} // namespace canvasfall
