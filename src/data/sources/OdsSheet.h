#pragma once
// The rows and cells of one sheet of an OpenDocument spreadsheet into a SheetBuilder.
// Repeated rows and cells (table:number-rows-repeated, table:number-columns-repeated) are
// expanded only where they hold a value: Calc ends a sheet with a million repeated empty
// rows of 1024 cells, which cost nothing here.
#include "data/table/SourceReader.h"

class XmlScanner;
class SheetBuilder;

namespace OdsSheet {
enum class Status { Ok, Damaged, TooLarge };

struct Result {
    Status status = Status::Ok;
    // The extent of the cells that hold values (TooLarge: the extent that was refused).
    int64_t rows = 0, columns = 0;
};

// Reads the sheet whose table:table start tag `xml` is on, up to its end tag (also after a
// failure, so the next sheet can be read; not after broken XML). A value
// beyond the spreadsheets' limits (1,048,576 rows, 16,384 columns) or broken XML is damage;
// a grid of values beyond the table budget (TableBudget.h) is refused before it is expanded.
Result read(XmlScanner &xml, SheetBuilder &builder);
} // namespace OdsSheet
