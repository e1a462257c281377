#pragma once
// Excel 97-2003 workbooks (.xls, BIFF8) through FreeXL. FreeXL gives dates as text in the
// workbook's own date system and booleans as the numbers 1 and 0.
#include "data/SourceReader.h"

class XlsReader : public ISourceReader {
public:
    ~XlsReader() override;
    QString name() const override { return QStringLiteral("Workbook reader (xls)"); }
    bool open(const QString &path, SourceError &error) override;
    std::vector<SourceTableEntry> tables() override;
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override;

private:
    const void *m_handle = nullptr;
    std::vector<QString> m_sheets;
};
