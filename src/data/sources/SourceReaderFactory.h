#pragma once
// The one place that knows every reader: picks the reader of a file by the kind of
// connection and the file's first bytes. A new kind of source adds its entry here.
#include "data/table/SourceReader.h"

enum class SourceFamily { Database, Workbook };

// Where a reader built on an outside library parses: in a child process
// (IsolatedSourceReader), or here, for tests and the child itself.
enum class SourceIsolation { ChildProcess, InProcess };

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path, SourceIsolation isolation);
// With the process's choice: a child process unless setSourceIsolation said otherwise (the
// benchmarks compare both).
std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path);
void setSourceIsolation(SourceIsolation isolation);

// The in-process reader a child process runs for `kind` ("access", "xls", "xlsx", "ods"), or null.
std::unique_ptr<ISourceReader> createSourceReaderOfKind(const QString &kind);
