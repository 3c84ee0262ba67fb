/*
 * Builds the frameless, topmost windows that fill other screens with one colour and pass button
 * releases, double-clicks, pointer moves and key presses to the handlers given at construction.
 */
#include "BackgroundWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace canvasfall {

Qt::WindowFlags coveringWindowFlags()
{
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::X11BypassWindowManagerHint;
}

BackgroundWindow::BackgroundWindow(QScreen* screen, QColor background, Handlers handlers)
    : QWidget(nullptr, coveringWindowFlags())
    , m_background(background)
    , m_handlers(std::move(handlers))
{
    // The paint event fills its whole rectangle, so Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    setScreen(screen);
    setGeometry(screen->geometry());
}

void BackgroundWindow::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), m_background);
}

void BackgroundWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_handlers.click();
}

// A double-click is its own event, so it is reported as a click as well.
void BackgroundWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    m_handlers.click();
}

void BackgroundWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_handlers.move(event->globalPosition().toPoint());
}

void BackgroundWindow::keyPressEvent(QKeyEvent* event)
{
    m_handlers.key(event);
}

} // namespace canvasfall
