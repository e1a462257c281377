#pragma once
// The workbook-wide part of a .xls stream: the version, the code page, the date system, the
// number formats and cell styles that tell dates from numbers, the shared strings and the
// list of worksheets. Excel 3.0 and 4.0 files hold one worksheet and keep these records in it.
#include "data/sources/BiffStrings.h"

#include <QHash>
#include <QString>
#include <vector>

struct XlsSheetEntry {
    QString name;
    size_t offset = 0; // of the sheet's BOF record in the stream
};

class XlsWorkbook {
public:
    enum class Status { Ok, NotSupported, Encrypted, Damaged };

    // `singleSheetName` names the one sheet of an Excel 3.0/4.0 worksheet file.
    Status parse(const QByteArray &stream, const QString &singleSheetName);

    int biffVersion() const { return m_version; } // 3, 4, 5 or 8
    const std::vector<XlsSheetEntry> &sheets() const { return m_sheets; }
    const biff::CodePage &codePage() const { return m_codePage; }
    bool date1904() const { return m_date1904; }
    const std::vector<QString> &sharedStrings() const { return m_sharedStrings; }
    // Whether a cell of this style (XF index) shows its number as a date or a time.
    bool isDateStyle(uint16_t xf) const { return xf < m_dateStyles.size() && m_dateStyles[xf]; }

private:
    bool readRecord(const biff::Record &record, biff::RecordWalker &walker, Status &status);
    bool readFormat(biff::ByteCursor &cursor, bool countFromPosition);

    int m_version = 0;
    biff::CodePage m_codePage;
    bool m_codePageSeen = false;
    bool m_date1904 = false;
    std::vector<XlsSheetEntry> m_sheets;
    std::vector<QString> m_sharedStrings;
    QHash<int, QString> m_formats; // format code by format number
    size_t m_formatCount = 0;
    std::vector<int> m_styleFormats; // format number of each XF
    std::vector<bool> m_dateStyles;
};
