#pragma once

#include <QImage>
#include <QSize>

namespace demo {

// Each painter draws one of the bundled pictures from nothing but code, the same way every
// time. The photograph-like ones are computed pixel by pixel with smooth noise and gradients;
// the clip-art-like ones are drawn without antialiasing in a handful of flat colours, so they
// show the other face of the region painter's filter.

enum class LandscapeLight { Sunset, Morning };

QImage paintLakeLandscape(QSize size, LandscapeLight light);
QImage paintFlower(QSize size);
QImage paintCityAtDusk(QSize size);
QImage paintCartoonHouse(QSize size);
QImage paintGeometricShapes(QSize size);

// The picture shown while the user's list is empty, with the program's name and a hint.
QImage paintDefaultPicture(QSize size);

// The small still painting shown in a host's preview area.
QImage paintPreviewPicture(QSize size);

// A painterly rendering of source: short overlapping brush strokes that follow the
// picture's colours.
QImage paintWithBrushStrokes(
    const QImage& source, double strokeLength, double strokeWidth, std::uint64_t seed);

} // namespace demo
