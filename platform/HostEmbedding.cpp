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
    // Qt crashed when the parent was set before the widget's first show, so it is shown as a
    // top-level window for a moment, the size of the host's so that nothing is laid out twice.
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    widget.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    widget.winId();
    widget.windowHandle()->setParent(m_host.get());
    widget.setGeometry(0, 0, size.width(), size.height());
    widget.show();
}

} // namespace canvasfall
