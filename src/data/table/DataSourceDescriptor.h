#pragma once
// The one line of text that names a design's data source:
//   type=accessdb::conn=CONN::sqlstring={?QUERY?}
//   type=exceldb::conn=CONN::sqlstring={?QUERY?}
//   type=delimitedtext::file=PATH::delimiter=DELIM::hascolnames=yes|no
//   type=vcard::file=PATH
// Items are separated by "::" without any escaping; the values are cut out by position.
#include <QString>
#include <optional>

struct DataSourceDescriptor {
    enum class Kind { AccessDb, ExcelDb, DelimitedText, VCard };
    Kind kind = Kind::DelimitedText;
    QString connection; // database kinds: the whole connection string
    QString query;      // database kinds: the SELECT statement
    QString path;       // delimited text and vCard: the file
    QString delimiter;  // delimited text: "," / "tab" / one character / empty
    bool hasColumnNames = false;

    // Nothing for a descriptor of unknown kind (item 0 compared case-sensitively and whole).
    // The values are taken by position as stored; nothing else is checked here.
    static std::optional<DataSourceDescriptor> parse(const QString &text);

    // The descriptor text; the query is written trimmed.
    QString build() const;

    static DataSourceDescriptor accessDb(const QString &connection, const QString &query);
    static DataSourceDescriptor excelDb(const QString &connection, const QString &query);
    static DataSourceDescriptor delimitedText(const QString &path, const QString &delimiter, bool hasColumnNames);
    static DataSourceDescriptor vCard(const QString &path);

    // The kinds that name their file by path (delimited text, vCard).
    bool namesFile() const { return kind == Kind::DelimitedText || kind == Kind::VCard; }
};

// True when a query begins, after trimming and whatever its case, with "SELECT ".
bool isSelectQuery(const QString &query);
