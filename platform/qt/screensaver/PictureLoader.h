#pragma once

#include <QImage>
#include <QString>

namespace canvasfall {

// A picture file read at its natural size, or the reason it cannot be shown.
struct PictureLoadResult {
    QImage image;
    QString error; // empty when image holds the picture

    bool loaded() const { return error.isEmpty(); }
};

// Reads a BMP, GIF (its first frame), JPEG or PNG file, turned as the camera recorded it.
// Pictures wider or higher than the painter's coordinates reach, or larger than the reader is
// allowed to decode, are refused as too large before any of their pixels is read. Only regular
// files are opened; the reason a file cannot be shown names the real cause (no such file, not a
// regular file, the system's reason such as "Permission denied", not a picture, too large).
class PictureLoader {
public:
    static constexpr int MaximumSide = 32767;

    static PictureLoadResult load(const QString& path);
};

} // namespace canvasfall
