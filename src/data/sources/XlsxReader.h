#pragma once
// Excel 2007 workbooks (.xlsx, .xlsm) read from the zip package with libzip, the sheets and
// shared strings with XmlScanner and the small parts with QXmlStreamReader: shared and inline strings, numbers, booleans, cached formula
// results, dates recognised by the cell's number format, both date systems.
#include "data/table/SourceReader.h"

#include <QByteArray>
#include <string>

class QIODevice;

struct zip;

class XlsxReader : public ISourceReader {
public:
    ~XlsxReader() override;
    // Also the name the program gives the reader's helper (SourceReaderFactory.cpp).
    static constexpr const char *kName = "Workbook reader (xlsx)";
    QString name() const override { return QString::fromLatin1(kName); }
    bool open(const QString &path, SourceError &error) override;
    std::vector<SourceTableEntry> tables() override;
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override;

private:
    bool readPart(const QString &name, QByteArray &out) const;
    SourceError damaged() const;
    void readWorkbook(const QByteArray &workbook, const QByteArray &relations);
    // False when the part is broken.
    bool readSharedStrings(QIODevice &part);
    enum class CellType { Number, SharedText, InlineText, FormulaText, Boolean, Date, Error };
    static CellType cellType(QByteArrayView t);
    // The value of a cell of `type` whose <v> holds `value` (`hasValue`: it has one); false
    // when the cell is damage (a shared-string index naming no string).
    bool cellValue(CellType type, const std::string &value, bool hasValue, int style, SourceValue &v) const;
    void readStyles(const QByteArray &xml);

    struct Sheet {
        QString name;
        QString part; // path inside the package
    };
    zip *m_zip = nullptr;
    QString m_path;
    std::vector<Sheet> m_sheets;
    std::vector<QString> m_sharedStrings;
    std::vector<bool> m_dateStyles; // by cell style index
    bool m_date1904 = false;
    QString m_sharedStringsPart = QStringLiteral("xl/sharedStrings.xml");
    QString m_stylesPart = QStringLiteral("xl/styles.xml");
};
