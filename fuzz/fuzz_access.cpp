// An Access database (.mdb/.accdb), read in this process: the header check, then every
// table through mdbtools. Inputs on which mdbtools itself hangs or crashes are kept out
// of the corpus (fuzz/known/access/).
#include "FuzzSupport.h"

#include "data/sources/AccessHeader.h"
#include "data/sources/MdbReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInputFile(data, size, QStringLiteral(".mdb"));
    if (const std::optional<AccessHeader> header = AccessHeader::read(path))
        header->accepts(QStringLiteral("password"));
    MdbReader reader;
    FuzzSupport::readEveryTable(reader, path);
    return 0;
}
