#pragma once
// Windows metafiles, rasterised with libwmf at their own size. The program draws them in its
// helper process (label-read-source), the only one of its executables that loads libwmf.
#include <QByteArray>
#include <QImage>

// True when the bytes begin like a metafile: the placeable header's key, or a plain
// metafile header (type 1 or 2, nine-word header, version 1 or 3).
bool looksLikeWmf(const QByteArray &bytes);

// The metafile drawn into an ARGB picture (transparent where it draws nothing) at
// `dotsPerInch`; a null image when it cannot be played.
QImage decodeWmf(const QByteArray &bytes, double dotsPerInch = 96.0);

// Lets this process draw metafiles itself when the picture loader is told to
// (MetafileIsolation::InProcess): the helper, the tests, the benchmarks and the fuzz target
// call it. Without it a metafile goes to the helper whatever the isolation says.
void installInProcessMetafiles();
