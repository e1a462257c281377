#pragma once
// Makes the cells of a loaded table as QStrings whose characters lie in large shared
// blocks of UTF-16 text instead of one heap block each. Every cell holds one reference
// to its block's header, so a block lives until its last cell (or copy of one) is gone.
// A cell changed while its block is still shared copies itself out first, as any
// shared QString does; a cell that has become the block's only owner may grow in place
// over the text of cells already gone. Each cell costs its characters and a terminating
// zero; the price is that a block stays whole while any one of its cells lives.
#include <QString>
#include <QStringView>

class CellTextBlocks {
public:
    explicit CellTextBlocks(qsizetype blockCharacters = 16 * 1024);

    // An ordinary QString equal to `text`. An empty text uses no block (and gives a null
    // string only for a null view, like QStringView::toString()).
    QString make(QStringView text);

private:
    QString::DataPointer m_block; // the block being filled; our own reference to it
    qsizetype m_used = 0;         // characters of it given out, terminating zeros included
    qsizetype m_blockCharacters;
};
