// An Excel 3.0 to 2003 workbook (.xls): the compound file, the workbook records and every sheet.
#include "FuzzSupport.h"

#include "data/sources/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XlsReader reader;
    FuzzSupport::readEveryTable(reader, FuzzSupport::writeInputFile(data, size, QStringLiteral(".xls")));
    return 0;
}
