#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace canvasfall {

// Where the frames of a painting go, one after another, all of the same size: a video file, a
// folder of pictures, or a test's record. The frame pacing knows nothing more of them.
class VideoWriter {
public:
    virtual ~VideoWriter() = default;

    // Adds frame, shown for one frame's time. Returns a one-line message when it cannot.
    virtual std::optional<QString> write(const QImage& frame) = 0;

    // Completes what was written; nothing is written after it.
    virtual std::optional<QString> finish() = 0;

protected:
    VideoWriter() = default;
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;
};

} // namespace canvasfall
