// An Excel 2007 workbook (.xlsx): the zip container, the XML parts and every sheet.
#include "FuzzSupport.h"

#include "data/sources/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XlsxReader reader;
    FuzzSupport::readEveryTable(reader, FuzzSupport::writeInputFile(data, size, QStringLiteral(".xlsx")));
    return 0;
}
