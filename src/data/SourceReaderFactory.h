#pragma once
// The one place that knows every reader: picks the reader of a file by the kind of
// connection and the file's first bytes. A new kind of source adds its entry here.
#include "data/SourceReader.h"

enum class SourceFamily { Database, Workbook };

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path);
