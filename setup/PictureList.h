#pragma once

#include "store/WriteResult.h"

#include <QString>
#include <QStringList>

namespace canvasfall {

// The dialog's picture list and its file. Every change rewrites the whole file; when the file
// cannot be written the change is undone, so the list always shows what the screensaver will
// read, and the reason is returned for the person.
class PictureList {
public:
    explicit PictureList(QString filePath);

    const QString& filePath() const { return m_filePath; }
    const QStringList& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }

    // Replaces the entries with those of the file (none when it is missing). When the file
    // cannot be read whole, the reason is kept and every change is refused, so the file is never
    // replaced by a list that lacks the pictures it could not read.
    void load();
    const QString& readError() const { return m_readError; }

    WriteResult append(const QStringList& paths);
    WriteResult removeAt(int index);
    WriteResult clear();
    // Writes the entries as they are; the editor does this even when a delete found nothing to
    // delete, so the file is brought in line with the list.
    WriteResult save();

    // The entry to select after the entry at removedIndex went: the one that took its place, or
    // the new last one when the last was removed; -1 when the list is empty.
    static int selectionAfterRemoval(int removedIndex, int remainingCount);

private:
    WriteResult commit(QStringList changed);

    QString m_filePath;
    QStringList m_entries;
    QString m_readError;
};

} // namespace canvasfall
