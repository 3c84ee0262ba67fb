#pragma once

#include <QWidget>
#include <functional>

class QScreen;

namespace canvasfall {

// Covers a screen other than the one with the picture in the background colour. Its clicks and
// moves are the background's, so they end the run just as they do on the main window.
class BackgroundWindow final : public QWidget {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> click; // a button released, or a double-click
        std::function<void(QPoint globalPosition)> move;
        std::function<void(QKeyEvent* event)> key; // when this window has the keyboard
    };

    BackgroundWindow(QScreen* screen, QColor background, Handlers handlers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_background;
    Handlers m_handlers;
};

// The window flags of every window of a run: no frame, above everything, and placed by us rather
// than by a window manager, so it covers the screen exactly even where none runs.
Qt::WindowFlags coveringWindowFlags();

} // namespace canvasfall
