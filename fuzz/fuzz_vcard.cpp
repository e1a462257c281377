// A vCard contacts file, read into the data table as a design linked to it reads it.
#include "FuzzSupport.h"

#include "data/sources/VCardReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInputFile(data, size, QStringLiteral(".vcf"));
    DataTable table;
    LoadVCardFile(path, table);
    return 0;
}
