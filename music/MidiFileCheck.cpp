/*
 * Checks that a path is a readable regular file whose first four bytes are the MIDI header tag.
 */
#include "MidiFileCheck.h"

#include <QFile>
#include <QFileInfo>

namespace canvasfall {

bool looksLikeMidiFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(4) == "MThd";
}

} // namespace canvasfall
