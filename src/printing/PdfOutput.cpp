/*
 * Puts a PDF writer on top of a replaceable file: begin opens the file before the painter, and
 * finish ends the painter, then commits the file or discards it.
 */
#include "printing/PdfOutput.h"

#include "document/FileErrors.h"

#include <QPainter>

PdfOutput::PdfOutput(const QString &path, const QPageLayout &layout, int dotsPerInch) : m_file(path)
{
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setResolution(dotsPerInch);
    m_writer->setCreator(QStringLiteral("label"));
    m_writer->setPageLayout(layout);
}

// The writer would open the file itself; opening it first tells why it can't be.
bool PdfOutput::begin(QPainter &painter) { return m_file.open() && painter.begin(m_writer.get()); }

bool PdfOutput::finish(QPainter &painter)
{
    // Ending the painter makes the writer send out the rest of the PDF, so the failure check must
    // follow it.
    const bool ended = painter.end();
    if (!ended || m_file.failed()) {
        m_file.discard();
        return false;
    }
    return m_file.commit();
}

QString PdfOutput::failure() const { return failure(m_file.path(), m_file.error()); }

QString PdfOutput::failure(const QString &path, int error)
{
    return FileErrors::writeMessage(path, FileErrors::openError(path, error));
}
