/*
 * Keeps the picture entries in memory and the list file in step. Every change is made on a copy
 * and passed to commit, which writes the whole copy and only then takes it as the list. A read
 * error kept by load blocks every change until a later load clears it.
 */
#include "PictureList.h"

#include <algorithm>
#include <cassert>

namespace canvasfall {

PictureList::PictureList(PictureListFile file)
    : m_file(std::move(file))
{
}

void PictureList::load()
{
    m_readError.clear();
    m_entries = m_file.read(&m_readError);
}

WriteResult PictureList::append(const std::vector<std::string>& paths)
{
    // This is a copy, so m_entries stays as it was if the write fails.
    std::vector<std::string> changed = m_entries;
    changed.insert(changed.end(), paths.begin(), paths.end());
    return commit(std::move(changed));
}

WriteResult PictureList::removeAt(int index)
{
    assert(index >= 0 && index < count());
    std::vector<std::string> changed = m_entries;
    changed.erase(changed.begin() + index);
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
    // For example, removing index 4 of 5 leaves 4 entries, so index 3 is selected; removing index
    // 1 of 5 selects index 1 again.
    return std::min(removedIndex, remainingCount - 1);
}

WriteResult PictureList::commit(std::vector<std::string> changed)
{
    if (!m_readError.empty())
        return WriteResult::failure(
            m_readError + ". The list is left as it is, so that none of its pictures are lost.");
    // The file is replaced atomically, so a failed write leaves the old list on disk, and the
    // old list stays in memory too.
    WriteResult result = m_file.write(changed);
    if (result)
        m_entries = std::move(changed);
    return result;
}

} // namespace canvasfall
