#pragma once

#include <QString>
#include <optional>

namespace canvasfall {

enum class VideoQuality {
    // 4:2:0 colour, which every player plays; the encoder chooses what to lose.
    Shareable,
    // Every frame decodes to exactly the painted colours, in RGB; far larger files, and not
    // every player plays them.
    Lossless,
};

// A kind of video file canvasfall-render writes: its container and the encoder of its codec,
// chosen by the file's extension.
struct VideoFormat {
    const char* extension; // lower case, with the dot
    const char* container; // FFmpeg's name of the muxer
    const char* encoder; // FFmpeg's name of the encoder of ordinary, 4:2:0 videos
    const char* losslessEncoder; // the encoder that keeps every RGB value
    const char* codecName; // for people: "VP9", "H.264"

    // The format path's extension names (case-insensitive), or nothing.
    static std::optional<VideoFormat> forPath(const QString& path);

    // ".webm (VP9), .mp4 (H.264) or ...", for a message.
    static QString knownExtensions();
};

} // namespace canvasfall
