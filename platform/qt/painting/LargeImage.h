#pragma once

#include <QImage>

namespace canvasfall {

// An image whose memory, when it is large, asks the kernel for huge pages. A new picture's
// memory is touched page by page for the first time, and on a virtual machine each ordinary page
// can cost more to fault in than to fill: 8 MB of them, one 1920 x 1080 image, took longer than
// decoding it. Huge pages need a five-hundredth of the faults. A null image when the memory
// cannot be had.
QImage largeImage(QSize size, QImage::Format format);

} // namespace canvasfall
