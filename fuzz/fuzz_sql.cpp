// The query of a descriptor, in the desktop database's dialect, translated for SQLite.
#include "FuzzSupport.h"

#include "data/jet/JetSqlTranslator.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const JetSqlTranslation t = translateJetSql(QString::fromUtf8(FuzzSupport::bytes(data, size)));
    if (!t.sql.isEmpty() && !t.error.isEmpty())
        std::abort(); // both a translation and an error
    return 0;
}
