// A delimited text file. The first byte picks the delimiter and the header flag, as a
// descriptor would; the rest is the file.
#include "FuzzSupport.h"

#include "data/sources/DelimitedTextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QString delimiters[] = {QStringLiteral(","), QStringLiteral("tab"), QStringLiteral(";"),
                                         QStringLiteral("|"), QStringLiteral(":"),   QString(),
                                         QStringLiteral(" "), QStringLiteral("\"")};
    const QString &delimiter = delimiters[data[0] % std::size(delimiters)];
    const bool hasColumnNames = data[0] & 0x80;
    const QString path = FuzzSupport::writeInputFile(data + 1, size - 1, QStringLiteral(".csv"));
    CsvParserOptions options;
    DataTable table;
    LoadDelimitedFile(path, delimiter, hasColumnNames, options, table);
    return 0;
}
