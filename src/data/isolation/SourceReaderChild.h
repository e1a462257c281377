#pragma once
// The reading side of an isolated source reader (IsolatedSourceReader): the process the
// program starts to read one file, with the reader of its kind running in process there.
#include "data/table/SourceReader.h"

#include <QImage>
#include <functional>

using SourceReaderMaker = std::function<std::unique_ptr<ISourceReader>(const QString &kind)>;

// Opens `path` with the reader `make(kind)` gives and answers with the table list or the
// error, then answers each table request read from standard input until the input ends.
// The frames go out on what was standard output: that descriptor is moved aside first and
// standard output pointed at standard error, so whatever a library prints can't land in a
// frame. Returns the process's exit status.
int runSourceReaderChild(const QString &kind, const QString &path, const SourceReaderMaker &make);

// "label-read-source metafile": decodes the metafile read from standard input (to its end)
// with `decode` and answers with the picture (SourceFrames Picture), on the same moved-aside
// standard output. Returns the process's exit status.
using MetafileDecoder = std::function<QImage(const QByteArray &bytes)>;
int runMetafileChild(const MetafileDecoder &decode);
