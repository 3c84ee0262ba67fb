#pragma once

#include "render/VideoFormat.h"
#include "render/VideoWriter.h"

#include <QSize>
#include <memory>
#include <variant>

namespace canvasfall {

class FfmpegVideoWriterPrivate;

// Encodes frames into a video file through FFmpeg's libraries, in the container and codec of a
// VideoFormat. A 4:2:0 video needs an even width and height: a picture with an odd side is
// padded by one column or row that repeats its last one, so that no pixel of it is lost.
class FfmpegVideoWriter : public VideoWriter {
public:
    // Creates path for frames of frameSize at framesPerSecond; a one-line message, with the
    // system's or FFmpeg's reason, when it cannot.
    static std::variant<std::unique_ptr<FfmpegVideoWriter>, QString> open(const QString& path,
        const VideoFormat& format, QSize frameSize, int framesPerSecond, VideoQuality quality);

    // A file that was never finished is removed rather than left behind unplayable.
    ~FfmpegVideoWriter() override;

    std::optional<QString> write(const QImage& frame) override;
    std::optional<QString> finish() override;

    // The size of the video's frames: the frames' own, or one more on an odd side when padded.
    QSize videoSize() const;

private:
    explicit FfmpegVideoWriter(std::unique_ptr<FfmpegVideoWriterPrivate> d);

    std::unique_ptr<FfmpegVideoWriterPrivate> d;
};

} // namespace canvasfall
