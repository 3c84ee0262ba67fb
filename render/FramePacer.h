#pragma once

#include "painting/Canvas.h"
#include "painting/PaintDriver.h"
#include "painting/Picture.h"
#include "platform/qt/painting/ImageCanvas.h"
#include "render/VideoWriter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace canvasfall {

// Turns a painting into frames at a fixed rate: frame i shows the canvas as it is i / fps
// seconds into the painting (the engine's own time, so the machine's speed never shows), up to
// the first frame that shows the finished picture; then that picture once more for each frame
// of the hold.
class FramePacer {
public:
    FramePacer(int framesPerSecond, long long holdFrames);

    // Paints with driver, which has begun painting picture, on canvas through target (canvas
    // itself or a trace over it), and hands every frame to each writer in turn; afterFrame, when
    // given, learns how many frames have been shown. Stops at a writer's first message and
    // returns it.
    std::optional<QString> run(PaintDriver& driver, Canvas& target, ImageCanvas& canvas,
        const Picture& picture, const std::vector<VideoWriter*>& writers,
        const std::function<void(long long framesShown)>& afterFrame = {});

    // How many frames the last run showed.
    long long framesShown() const { return m_framesShown; }

private:
    std::optional<QString> show(const QImage& frame, const std::vector<VideoWriter*>& writers,
        const std::function<void(long long)>& afterFrame);

    int m_framesPerSecond;
    long long m_holdFrames;
    long long m_framesShown = 0;
};

} // namespace canvasfall
