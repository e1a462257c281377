// label-read-source KIND PATH: the helper the program starts to read one data source in a
// process of its own (data/isolation/IsolatedSourceReader.h); "label-read-source metafile" decodes the
// Windows metafile on its standard input (data/isolation/IsolatedMetafile.h). It speaks frames on its
// standard input and output and is not meant to be run by hand.
#include "data/isolation/SourceReaderChild.h"
#include "data/sources/SourceReaderFactory.h"
#include "elements/WmfDecoder.h"

#include <QFile>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "metafile") == 0)
        return runMetafileChild([](const QByteArray &bytes) { return decodeWmf(bytes); });
    if (argc != 3) {
        std::fputs("usage: label-read-source KIND PATH | metafile (started by label to read a data source or "
                   "a picture)\n",
                   stderr);
        return 2;
    }
    return runSourceReaderChild(QString::fromLocal8Bit(argv[1]), QFile::decodeName(argv[2]), createSourceReaderOfKind);
}
