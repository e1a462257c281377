#pragma once
// What every fuzz target shares: a quiet, headless program around the reader under test
// (offscreen Qt, messages swallowed, settings and temporary files in a private folder),
// and the input written to a file for the readers that take a path.
#include "data/table/SourceReader.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// FuzzSupport.cpp defines LLVMFuzzerInitialize for every target: it sets that program up.
namespace FuzzSupport {
// The input as a QByteArray without a copy (valid for the call only).
QByteArray bytes(const uint8_t *data, size_t size);

// Writes the input to the target's one temporary file (same path every call, in the
// private folder) with the given suffix and returns its path.
QString writeInputFile(const uint8_t *data, size_t size, const QString &suffix);

// Opens the file with the reader and reads every table it lists, as the data layer does
// when a design names them.
void readEveryTable(ISourceReader &reader, const QString &path);
} // namespace FuzzSupport
