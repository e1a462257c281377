#pragma once
// The PDF a print job draws into: a QPdfWriter over a SafeFile, so the file takes the place
// of one already there only when the job is complete and every byte reached the disk.
// `label --print` and a Print command sent to a PDF file both draw through it.
//
//     PdfOutput out(path, layout, 1200);
//     QPainter painter;
//     if (!out.begin(painter)) report(out.failure());
//     ... draw the pages, stopping when out.failed() ...
//     if (!out.finish(painter)) report(out.failure());
#include "platform/SafeFile.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QString>
#include <memory>

class QPainter;

class PdfOutput {
public:
    PdfOutput(const QString &path, const QPageLayout &layout, int dotsPerInch);

    QPdfWriter &writer() { return *m_writer; }
    // Starts the painter on the file. False when the file can't be created.
    bool begin(QPainter &painter);
    // A write has failed already: the pages still to come can't reach the file.
    bool failed() const { return m_file.failed(); }
    // Ends the painter and puts the file in place. False when any of the file could not be written.
    bool finish(QPainter &painter);
    // What the user is told of the failure ("Disk full while accessing ...").
    QString failure() const;
    // The errno of the first failure, 0 while there is none.
    int error() const { return m_file.error(); }
    // The message of failure `error` (an errno) writing `path`.
    static QString failure(const QString &path, int error);

private:
    SafeFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};
