#pragma once
// One kind of database file (Access database, .xls workbook, .xlsx workbook) read into
// plain typed tables. The data-access layer copies the table a query names into its
// in-memory SQL database; readers know nothing of queries.
#include <QString>
#include <memory>
#include <vector>

// A column's type as the source declares it. `Variant` columns (workbooks) take the type
// their values agree on when they are copied; see SourceStore.
enum class SourceType { Boolean, Byte, Int16, Int32, Single, Double, Currency, Decimal, Date, Text, Other, Variant };

struct SourceValue {
    enum class Kind : unsigned char { Null, Boolean, Integer, Real, Date, Text };
    Kind kind = Kind::Null;
    double number = 0; // Boolean (0/1), Integer, Real, Date (an OLE date)
    QString text;      // Text; Date when the source gives it as "YYYY-MM-DD HH:MM:SS"

    static SourceValue null() { return {}; }
    static SourceValue boolean(bool b) { return {Kind::Boolean, b ? 1.0 : 0.0, {}}; }
    static SourceValue integer(double v) { return {Kind::Integer, v, {}}; }
    static SourceValue real(double v) { return {Kind::Real, v, {}}; }
    static SourceValue oleDate(double v) { return {Kind::Date, v, {}}; }
    static SourceValue dateText(QString t) { return {Kind::Date, 0, std::move(t)}; }
    static SourceValue textValue(QString t) { return {Kind::Text, 0, std::move(t)}; }
};

struct SourceColumn {
    QString name;
    SourceType type = SourceType::Variant;
};

struct SourceTable {
    std::vector<SourceColumn> columns;
    // Each at most columns.size() values: the missing ones at the end of a record are Null.
    std::vector<std::vector<SourceValue>> rows;
};

// A row of the provider's table schema: "TABLE", "SYSTEM TABLE" or "LINK".
struct SourceTableEntry {
    QString name;
    QString type;
};

// A failure of a reader: a stable code (an HRESULT-style value) and the description.
struct SourceError {
    unsigned long code = 0;
    QString description;
};

class ISourceReader {
public:
    virtual ~ISourceReader() = default;
    // The reader's name, shown as the error's source.
    virtual QString name() const = 0;
    virtual bool open(const QString &path, SourceError &error) = 0;
    virtual std::vector<SourceTableEntry> tables() = 0;
    // `table` is a name tables() gave (compared without regard to case).
    virtual bool readTable(const QString &table, SourceTable &out, SourceError &error) = 0;
};

// Stable error codes of the data-access layer (the ranges the platform's codes use).
namespace SourceErrorCode {
constexpr unsigned long Unspecified = 0x80004005; // the file can't be opened or read
constexpr unsigned long OutOfMemory = 0x8007000E;
constexpr unsigned long NotSupported = 0x80040E21; // a file of a kind no reader handles
constexpr unsigned long NoSuchTable = 0x80040E37;
constexpr unsigned long CommandError = 0x80040E14;         // the query can't be compiled or run
constexpr unsigned long PermissionDenied = 0x80040E09;     // the query would do more than read
constexpr unsigned long AuthenticationFailed = 0x80040E4D; // a wrong or missing database password
constexpr unsigned long ResourceLimit = 0x80040E31;        // the query ran past its time limit
constexpr unsigned long Cancelled = 0x80040E4E;            // the user stopped the query
} // namespace SourceErrorCode

// The spreadsheet convention for a sheet's table name: the sheet name followed by "$".
inline QString sheetTableName(const QString &sheet) { return sheet + QLatin1Char('$'); }
