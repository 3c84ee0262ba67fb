#pragma once

#include <QImage>
#include <QString>

namespace canvasfall {

// The picture shown when neither the list nor the default picture gives anything to show, so
// the screen never stays empty.
class BuiltInPicture {
public:
    static QImage image();
    // A name no file can have, so it is told apart from every list entry.
    static QString name();
};

} // namespace canvasfall
