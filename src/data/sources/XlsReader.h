#pragma once
// Excel workbooks in the binary format (.xls): Excel 97-2003 (BIFF8), Excel 5.0/7.0 (BIFF5)
// and Excel 3.0 and 4.0 worksheets (BIFF3, BIFF4). The container is read with libgsf
// (XlsStream), the records by this program: the workbook-wide records (XlsWorkbook) when
// the file is opened, a sheet's cells (XlsSheet) when its table is read.
#include "data/sources/XlsWorkbook.h"
#include "data/table/SourceReader.h"

#include <QByteArray>

class XlsReader : public ISourceReader {
public:
    // Also the name the program gives the reader's helper (SourceReaderFactory.cpp).
    static constexpr const char *kName = "Workbook reader (xls)";
    QString name() const override { return QString::fromLatin1(kName); }
    bool open(const QString &path, SourceError &error) override;
    std::vector<SourceTableEntry> tables() override;
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override;

private:
    SourceError damaged() const;

    QString m_path;
    QByteArray m_stream;
    XlsWorkbook m_book;
};
