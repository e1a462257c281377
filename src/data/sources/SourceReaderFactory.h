#pragma once
// The one place that knows every reader: picks the reader of a file by the kind of
// connection and the file's first bytes. A new kind of source adds its entry here.
#include "data/table/SourceReader.h"

enum class SourceFamily { Database, Workbook };

// Where a reader built on an outside library parses: in a child process
// (IsolatedSourceReader), or here, for tests and the child itself (after
// useInProcessSourceReaders()).
enum class SourceIsolation { ChildProcess, InProcess };

std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path, SourceIsolation isolation);
// With the process's choice: a child process unless setSourceIsolation said otherwise (the
// benchmarks compare both).
std::unique_ptr<ISourceReader> createSourceReader(SourceFamily family, const QString &path);
void setSourceIsolation(SourceIsolation isolation);

// The in-process reader a child process runs for `kind` ("access", "xls", "xlsx", "ods"), or
// null (InProcessSourceReaders.cpp: it links the outside libraries).
std::unique_ptr<ISourceReader> createSourceReaderOfKind(const QString &kind);

// Lets this process read with the readers themselves when told to (SourceIsolation::InProcess):
// the helper, the tests and the benchmarks call it. Without it every reader runs in a child
// process whatever the isolation says, and the program so does not load mdbtools or libgsf.
void useInProcessSourceReaders();

// What useInProcessSourceReaders() installs.
using InProcessReaders = std::unique_ptr<ISourceReader> (*)(const QString &kind);
void setInProcessReaders(InProcessReaders create);
