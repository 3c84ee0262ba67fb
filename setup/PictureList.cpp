#include "PictureList.h"

#include "store/PictureListFile.h"

namespace canvasfall {

PictureList::PictureList(QString filePath)
    : m_filePath(std::move(filePath))
{
}

void PictureList::load()
{
    m_readError.clear();
    m_entries = PictureListFile::read(m_filePath, &m_readError);
}

WriteResult PictureList::append(const QStringList& paths)
{
    return commit(m_entries + paths);
}

WriteResult PictureList::removeAt(int index)
{
    Q_ASSERT(index >= 0 && index < count());
    QStringList changed = m_entries;
    changed.removeAt(index);
    return commit(std::move(changed));
}

WriteResult PictureList::clear()
{
    return commit({});
}

WriteResult PictureList::save()
{
    return commit(m_entries);
}

int PictureList::selectionAfterRemoval(int removedIndex, int remainingCount)
{
    if (remainingCount <= 0)
        return -1;
    return qMin(removedIndex, remainingCount - 1);
}

WriteResult PictureList::commit(QStringList changed)
{
    if (!m_readError.isEmpty())
        return WriteResult::failure(m_readError
            + QStringLiteral(
                ". The list is left as it is, so that none of its pictures are lost."));
    // The file is replaced atomically, so a failed write leaves the old list on disk, and the
    // old list stays in memory too.
    WriteResult result = PictureListFile::write(m_filePath, changed);
    if (result)
        m_entries = std::move(changed);
    return result;
}

} // namespace canvasfall
