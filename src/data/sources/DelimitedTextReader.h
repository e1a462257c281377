#pragma once
// Reads a delimited text file, a piece at a time, into a data table: row 0 the column names (the
// first line, or "Column 1".. without a header line), one row per line after it.
// How lines end and how characters are written is told by the file (TextLines.h); a file
// holding a zero byte is refused.
#include "data/sources/CCSVParser.h"
#include "data/table/DataTable.h"

#include <QString>

// The parser options of a loader; `options.delimiter` is overwritten from `delimiterText`.
// On failure the message has been shown through prompt() and `table` is unchanged.
bool LoadDelimitedFile(const QString &path, const QString &delimiterText, bool hasColumnNames,
                       CsvParserOptions &options, DataTable &table);

struct FileOpening;

// The message shown for a file that can't be opened (also used by the contacts reader); a
// path that names no regular file says what it names instead of the usual advice.
QString fileNotOpenedMessage(const QString &path, const FileOpening &opening);
// The message of a file refused for a zero byte on its 1-based line `line`.
QString zeroByteMessage(const QString &path, size_t line);
// The message of a file whose table (rows, each as wide as the first line) is beyond the budget.
QString tableTooLargeMessage(const QString &path, int64_t rows, int64_t columns);
