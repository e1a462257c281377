#pragma once
// OpenDocument spreadsheets (.ods, LibreOffice Calc's own format) read from the zip package
// with libzip; content.xml is streamed with XmlScanner and never held whole. Each sheet
// (table:table) is a table named as a workbook's sheets are ("Sheet1$"), its cells read as
// the Excel readers read theirs (OdsCell, OdsSheet). open() reads the whole content once,
// keeping the cells of the sheets up to the table budget, so a sheet is seldom read twice.
#include "data/sources/OdsSheet.h"
#include "data/sources/SheetBuilder.h"
#include "data/table/SourceReader.h"

#include <QByteArray>
#include <optional>

struct zip;

class OdsReader : public ISourceReader {
public:
    ~OdsReader() override;
    // Also the name the program gives the reader's helper (SourceReaderFactory.cpp).
    static constexpr const char *kName = "Workbook reader (ods)";
    QString name() const override { return QString::fromLatin1(kName); }
    bool open(const QString &path, SourceError &error) override;
    std::vector<SourceTableEntry> tables() override;
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override;

    // Whether a file starting with `head` is an OpenDocument spreadsheet (or its template):
    // a zip package whose first entry is the uncompressed "mimetype" naming one, as every
    // OpenDocument package begins. An .xlsx package is a zip file too.
    // In OdsPackage.cpp: the program asks it without linking libzip.
    static bool isSpreadsheetPackage(const QByteArray &head);
    static inline const QByteArray kSpreadsheetMimeType =
        QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

private:
    // Why open() refuses the file, once it is known to be a zip package.
    bool checkPackage(bool looksLikeOds, SourceError &error) const;
    // The table of a sheet read, or the reason it can't be had.
    bool finish(const OdsSheet::Result &result, const SheetBuilder &builder, SourceTable &out,
                SourceError &error) const;

    struct Sheet {
        QString name;
        OdsSheet::Result result;
        // Its cells, read by open(); none when the sheets read before it took the most cells
        // kept (then readTable reads it again).
        std::optional<SheetBuilder> cells;
    };
    zip *m_zip = nullptr;
    QString m_path;
    std::vector<Sheet> m_sheets;
};
