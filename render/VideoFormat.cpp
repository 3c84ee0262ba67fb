/*
 * Picks an output video format from a path's extension and builds the list of known extensions for
 * a message. Both read the same fixed table in its order, so the message lists the formats in the
 * order forPath tries them.
 */
#include "render/VideoFormat.h"

#include <QStringList>
#include <array>

namespace canvasfall {

namespace {

// H.264 in RGB (libx264rgb) decodes to exactly the painted colours, as VP9's lossless mode does.
constexpr std::array KnownFormats {
    VideoFormat { ".webm", "webm", "libvpx-vp9", "libvpx-vp9", "VP9" },
    VideoFormat { ".mp4", "mp4", "libx264", "libx264rgb", "H.264" },
    VideoFormat { ".mkv", "matroska", "libx264", "libx264rgb", "H.264" },
};

} // namespace

std::optional<VideoFormat> VideoFormat::forPath(const QString& path)
{
    for (const VideoFormat& format : KnownFormats) {
        // The match ignores case, so "Out.MP4" selects the .mp4 entry, and the first entry that
        // matches wins.
        if (path.endsWith(QLatin1String(format.extension), Qt::CaseInsensitive))
            return format;
    }
    return std::nullopt;
}

QString VideoFormat::knownExtensions()
{
    QStringList names;
    for (const VideoFormat& format : KnownFormats)
        names << QStringLiteral("%1 (%2)")
                     .arg(QLatin1String(format.extension))
                     .arg(QLatin1String(format.codecName));
    // With the three entries this gives ".webm (VP9), .mp4 (H.264) or .mkv (H.264)".
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace canvasfall
