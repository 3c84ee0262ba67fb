#include "HostEmbedding.h"

#include <QWidget>
#include <QWindow>

namespace canvasfall {

HostEmbedding::HostEmbedding(unsigned long hostWindow)
    : m_host(QWindow::fromWinId(static_cast<WId>(hostWindow)))
{
}

HostEmbedding::~HostEmbedding() = default;

void HostEmbedding::embed(QWidget& widget, QSize size)
{
    // The widget gets its native window first, then the host as its parent, and only then is
    // shown: it never appears on screen as a top-level window, not even for a moment.
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    widget.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    widget.winId();
    widget.windowHandle()->setParent(m_host.get());
    widget.setGeometry(0, 0, size.width(), size.height());
    widget.show();
}

} // namespace canvasfall
