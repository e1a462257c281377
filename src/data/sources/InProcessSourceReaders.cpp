// The readers made in this process, for the helper that runs them and for tests and
// benchmarks. Apart from SourceReaderFactory.cpp so that the program, which reads these
// sources only through its helper, links none of mdbtools and libgsf.
#include "data/sources/MdbReader.h"
#include "data/sources/OdsReader.h"
#include "data/sources/SourceReaderFactory.h"
#include "data/sources/XlsReader.h"
#include "data/sources/XlsxReader.h"

std::unique_ptr<ISourceReader> createSourceReaderOfKind(const QString &kind)
{
    if (kind == QLatin1String("access"))
        return std::make_unique<MdbReader>();
    if (kind == QLatin1String("ods"))
        return std::make_unique<OdsReader>();
    if (kind == QLatin1String("xlsx"))
        return std::make_unique<XlsxReader>();
    if (kind == QLatin1String("xls"))
        return std::make_unique<XlsReader>();
    return nullptr;
}

void useInProcessSourceReaders() { setInProcessReaders(createSourceReaderOfKind); }
