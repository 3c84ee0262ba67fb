#pragma once

#include <QSize>
#include <memory>

class QWidget;
class QWindow;

namespace canvasfall {

// Puts a widget into a window another program owns, as a child window that covers it. The
// widget must be destroyed before this object: Qt's widget still refers to the wrapped host
// window while it is torn down.
class HostEmbedding {
public:
    // Wraps the host's window; isValid() is false where that is impossible (not X11).
    explicit HostEmbedding(unsigned long hostWindow);
    ~HostEmbedding();

    bool isValid() const { return m_host != nullptr; }

    // Shows the widget inside the host's window at (0, 0), size large.
    void embed(QWidget& widget, QSize size);

private:
    std::unique_ptr<QWindow> m_host;
};

} // namespace canvasfall
