#include "PreviewMode.h"

#include "PreviewForm.h"
#include "platform/qt/system/HostEmbedding.h"
#include "platform/qt/system/HostWindowWatcher.h"
#include "platform/qt/system/TerminationSignal.h"
#include "platform/qt/system/X11HostWindow.h"

#include <QApplication>
#include <cstdio>

namespace canvasfall {

int runPreviewMode(unsigned long hostWindow, const DataFolder& dataFolder)
{
    _XDisplay* display = X11HostWindow::applicationDisplay();
    if (!display) {
        // Only X11 lets one program's window live inside another's; a Wayland compositor keeps
        // every client to its own surfaces.
        std::fputs("canvasfall: the preview is shown inside a host's X11 window; this display is "
                   "not X11, so there is nothing to show it in.\n",
            stderr);
        return 0;
    }
    const X11HostWindow host(display, hostWindow);
    const std::optional<QSize> size = host.size();
    if (!size)
        return 0;
    HostEmbedding embedding(hostWindow);
    if (!embedding.isValid())
        return 0;

    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, [] { QCoreApplication::exit(0); });

    // Declared after the embedding, so it is destroyed first.
    PreviewForm form(PreviewForm::pictureFrom(dataFolder));
    embedding.embed(form, *size);

    HostWindowWatcher watcher(host);
    QObject::connect(&watcher, &HostWindowWatcher::resized, &form,
        [&form](QSize newSize) { form.setGeometry(0, 0, newSize.width(), newSize.height()); });
    QObject::connect(&watcher, &HostWindowWatcher::gone, [] { QCoreApplication::exit(0); });

    QApplication::exec();
    return 0;
}

} // namespace canvasfall
