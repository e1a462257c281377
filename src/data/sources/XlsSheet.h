#pragma once
// The cells of one worksheet of a .xls stream.
#include "data/sources/SheetBuilder.h"

class XlsWorkbook;

// Reads the cell records of the worksheet whose BOF record starts at `offset` into `sheet`;
// false when a record is damaged or the sheet has no end.
bool readXlsSheet(const QByteArray &stream, size_t offset, const XlsWorkbook &book, SheetBuilder &sheet);
