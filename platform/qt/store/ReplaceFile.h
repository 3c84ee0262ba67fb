#pragma once

#include "store/WriteResult.h"

#include <QString>
#include <string_view>

namespace canvasfall {

// Replaces the file at path by content in one step: a reader sees the old file or the new one,
// never a mix, and a write that fails in any way (a full disk, a file size limit, an error on the
// way to the disk) leaves the old file whole and says why, in the system's words. Every byte is
// accounted for before the new file takes the old one's place.
//
// The new content is written to a temporary file of ours beside the file, synced and renamed over
// it. When path is a symbolic link, the file it leads to is replaced and the link stays.
//
// The caller holds the file's lock (see FileLock), so no other writer of ours is busy with the
// file, and any temporary file a killed writer left beside it is removed first.
WriteResult replaceFile(const QString& path, std::string_view content);

// Removes the temporaries that replaceFile leaves beside path when a write of it is killed: the
// ordinary files named path + ".canvasfall-writing-" + six ASCII letters. Nothing else is
// touched, however like a temporary its name looks ("Canvasfall.ini.backup").
void removeStaleTemporaries(const QString& path);

} // namespace canvasfall
