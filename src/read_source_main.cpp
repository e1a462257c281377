// label-read-source KIND PATH: the helper the program starts to read one data source in a
// process of its own (data/IsolatedSourceReader.h). It speaks frames on its standard input
// and output and is not meant to be run by hand.
#include "data/SourceReaderChild.h"
#include "data/SourceReaderFactory.h"

#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: label-read-source KIND PATH (started by label to read a data source)\n", stderr);
        return 2;
    }
    return runSourceReaderChild(QString::fromLocal8Bit(argv[1]), QFile::decodeName(argv[2]), createSourceReaderOfKind);
}
