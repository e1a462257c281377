#include "data/table/CellTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <new>

CellTextBlocks::CellTextBlocks(qsizetype blockCharacters) : m_blockCharacters(std::max<qsizetype>(blockCharacters, 1))
{
}

QString CellTextBlocks::make(QStringView text)
{
    if (text.isEmpty())
        return text.toString();               // uses no memory; null only for a null view
    const qsizetype needed = text.size() + 1; // QString keeps a zero after its characters
    if (!m_block.d || m_block.d->constAllocatedCapacity() - m_used < needed) {
        // Allocated the way QString allocates, so freeing and in-place growth stay Qt's own.
        QString::DataPointer block(QTypedArrayData<char16_t>::allocate(std::max(m_blockCharacters, needed)), 0);
        if (!block.d)
            throw std::bad_alloc();
        m_block.swap(block);
        m_used = 0;
    }
    char16_t *start = m_block.ptr + m_used;
    std::memcpy(start, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    start[text.size()] = u'\0';
    m_used += needed;
    m_block.d->ref(); // the cell's reference; its destructor gives it back
    return QString(QString::DataPointer(m_block.d, start, text.size()));
}
