#pragma once
// The merge of one record into the elements of a cell: database texts and barcodes linked to
// columns show the values of their column list, linked pictures the record's picture, and a counter token in any
// text becomes a running number. Every change is put back when the cell is done.
#include "data/table/RecordText.h"

#include <QString>
#include <optional>
#include <vector>

class CElement;
struct DataTable;

namespace RecordMerge {
using RecordText::cutValueText;
using RecordText::kMaxValueText;
using RecordText::valueText;

// Whether a text carries a counter token: "[#num#]" or "[#num," in its lower-case,
// blank-free form.
bool hasCounterToken(const QString &text);
// Replaces every occurrence of the first token ("[#num" to the next "#]") by
// step x counter + start; start and step come from the token ("[#num,100,5#]").
QString applyCounter(const QString &text, int counter);

// Sets the elements of one cell to a record and gives them back as they were afterwards.
class CellMerge {
public:
    CellMerge() = default;
    ~CellMerge() { restore(); }
    CellMerge(const CellMerge &) = delete;
    CellMerge &operator=(const CellMerge &) = delete;

    // Merges record `record` into `e` and returns the counter to use next.
    int apply(CElement &e, const DataTable &table, int record, int counter);
    // Gives every changed element back its text, file name and picture index.
    void restore();

private:
    struct Saved {
        CElement *element;
        QString text;
        QString fileName;
        int pictureIndex;
        std::optional<QString> recordShown; // a barcode's first-record value
    };
    std::vector<Saved> m_saved;
};
} // namespace RecordMerge
