/*
 * Paces a painting into frames: each frame's engine time comes from its index, the driver is
 * advanced to that time, and the canvas image is handed to every writer; after that, the last
 * image repeats for the hold.
 */
#include "render/FramePacer.h"

#include <chrono>

namespace canvasfall {

FramePacer::FramePacer(int framesPerSecond, long long holdFrames)
    : m_framesPerSecond(framesPerSecond)
    , m_holdFrames(holdFrames)
{
}

std::optional<QString> FramePacer::run(PaintDriver& driver, Canvas& target, ImageCanvas& canvas,
    const Picture& picture, const std::vector<VideoWriter*>& writers,
    const std::function<void(long long)>& afterFrame)
{
    using std::chrono::nanoseconds;
    m_framesShown = 0;
    for (long long frame = 0;; ++frame) {
        // Integer nanoseconds, truncated: at 25 fps, frame 3 is at 120,000,000 ns.
        const nanoseconds shownAt(frame * 1'000'000'000LL / m_framesPerSecond);
        while (driver.isPainting() && driver.nextDue() <= shownAt)
            driver.advance(shownAt, target);
        // Once the passes are done the whole picture is shown, its outer ring included.
        if (!driver.isPainting())
            canvas.showWholePicture(picture);
        if (auto problem = show(canvas.image(), writers, afterFrame))
            return problem;
        // Checked after showing, so the first finished frame is written exactly once, and frame 0
        // is written even when nothing is left to paint.
        if (!driver.isPainting())
            break;
    }
    for (long long held = 0; held < m_holdFrames; ++held) {
        if (auto problem = show(canvas.image(), writers, afterFrame))
            return problem;
    }
    return std::nullopt;
}

std::optional<QString> FramePacer::show(const QImage& frame,
    const std::vector<VideoWriter*>& writers, const std::function<void(long long)>& afterFrame)
{
    for (VideoWriter* writer : writers) {
        // A failing writer stops the frame: later writers miss it and it is not counted.
        if (auto problem = writer->write(frame))
            return problem;
    }
    ++m_framesShown;
    if (afterFrame)
        afterFrame(m_framesShown);
    return std::nullopt;
}

} // namespace canvasfall
