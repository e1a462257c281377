// An OpenDocument spreadsheet (.ods): the zip container, the manifest, the content and every sheet.
#include "FuzzSupport.h"

#include "data/sources/OdsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OdsReader reader;
    FuzzSupport::readEveryTable(reader, FuzzSupport::writeInputFile(data, size, QStringLiteral(".ods")));
    return 0;
}
