#include "KeyboardGrab.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace canvasfall {

namespace {

// How often and how long the keyboard is asked for while the window is being mapped.
constexpr int RetryMs = 50;
constexpr int Attempts = 40;

} // namespace

void KeyboardGrab::takeFor(QWidget& window, std::function<bool()> givenUp)
{
    auto* grabber = new QTimer(&window);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(grabber, &QTimer::timeout, &window,
        [&window, grabber, attempts, givenUp = std::move(givenUp)] {
            const bool grabbed
                = window.windowHandle() && window.windowHandle()->setKeyboardGrabEnabled(true);
            if (grabbed || givenUp() || ++*attempts >= Attempts)
                grabber->deleteLater();
            else
                grabber->start(RetryMs);
        });
    grabber->setSingleShot(true);
    grabber->start(0);
}

} // namespace canvasfall
