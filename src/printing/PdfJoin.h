#pragma once
// Joins PDF files page after page into one, as a print job drawn in parts needs: each part is
// a PDF as Qt's writer makes it (a classic cross-reference table, "N 0 obj ... endobj"
// objects, one page tree whose kids are the pages). The objects of every part are copied
// with new numbers (streams byte for byte, never decompressed), the first part's catalog and
// information stay, and one page tree takes every page in order; fonts and pictures stay each
// part's own.
//
//     QString why;
//     if (!PdfJoin::join({"a.pdf", "b.pdf"}, file, &why)) report(why);
//
// Every part is read and checked before the first byte is written: a part that can't be
// parsed writes nothing.
#include <QString>
#include <QStringList>

class QIODevice;

namespace PdfJoin {
// Writes the pages of `parts`, in order, as one PDF into `out` (open for writing). False
// when a part can't be read or parsed (`why` tells which and what; nothing is written then)
// or when a write to `out` fails.
bool join(const QStringList &parts, QIODevice &out, QString *why = nullptr);
} // namespace PdfJoin
