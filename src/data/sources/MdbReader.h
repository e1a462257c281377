#pragma once
// Access databases (.mdb Jet 3 and 4, .accdb) through mdbtools. Values are read from the
// row's raw bytes where mdbtools' own text would be wrong (dates before 1900, money,
// reals); text and memo go through mdbtools' conversion to UTF-8.
#include "data/table/SourceReader.h"

class MdbReader : public ISourceReader {
public:
    MdbReader();
    ~MdbReader() override;
    // Also the name the program gives the reader's helper (SourceReaderFactory.cpp).
    static constexpr const char *kName = "Access database reader";
    QString name() const override { return QString::fromLatin1(kName); }
    bool open(const QString &path, SourceError &error) override;
    std::vector<SourceTableEntry> tables() override;
    bool readTable(const QString &table, SourceTable &out, SourceError &error) override;

    // What a file that is no Access database, or one that can't be read, fails with.
    // In the header: the program gives it for a failed helper without linking mdbtools.
    static SourceError unreadableError(const QString &path)
    {
        return {SourceErrorCode::Unspecified,
                QStringLiteral("The file '%1' is not an Access database or can't be read.").arg(path)};
    }

private:
    void *m_handle = nullptr; // MdbHandle
};
