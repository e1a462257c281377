#pragma once
// Read-back of written PDFs for the export tests: page size (pdfinfo), and the helpers of
// the print tests for pages, words and pictures.
#include "printing/PrintTestSupport.h"

#include <QFileInfo>

#include <QSizeF>

namespace PdfTest {
// The first page's size in points as pdfinfo reports it; empty when it can't be read.
inline QSizeF pageSizePoints(const QString &pdf)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = size.match(PrintTest::pdfInfo(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Hundredths of a centimetre in points.
inline double points(int hundredthsOfCm) { return hundredthsOfCm * 72.0 / 254.0; }

inline qint64 fileSize(const QString &path) { return QFileInfo(path).size(); }
} // namespace PdfTest
