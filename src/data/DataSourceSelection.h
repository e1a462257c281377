#pragma once
// What the Select Data Source dialog holds and does, without widgets: the kind of source,
// the file, the Excel version or Access password, the tables or sheets with the one chosen,
// the query, the delimiter and the header flag; Browse, the listing, the OK checks and the
// descriptor built from them. The dialog (data/ui/CBrowDataSource) shows this state and
// turns its controls into these calls.
#include "data/DataSourceLoader.h"

#include <QStringList>

class DataSourceSelection : public DataSourceLoader {
public:
    enum class SourceType { Excel = 0, Text = 1, Access = 2, VCard = 3 };

    // The entries of the three lists, in their order.
    static const QStringList &typeNames();
    static const QStringList &excelVersions();
    static const QStringList &delimiterNames();
    // The entry of the version list for OpenDocument spreadsheets (.ods), after Excel's.
    static constexpr int kOpenDocumentVersion = 6;
    static constexpr int kOtherDelimiter = 10;
    // The delimiter text an entry of the delimiter list stands for ("," "tab" "|"...);
    // empty for "Other delimiter".
    static QString delimiterTextOf(int index);
    // The entry standing for a delimiter text: "Other delimiter" for any other text.
    static int delimiterIndexOf(const QString &text);

    // Which controls a kind of source shows, and the texts of its labels.
    struct Controls {
        bool delimiterGroup; // "First Row Contains Column Names", the delimiter label, list and box
        bool tableList;      // the table/sheet list and its label
        QString tableLabel;
        QString versionLabel; // "Excel Version:" / "DB Password If Any:" / empty
        bool versionList;
        bool password;
        bool query; // "Use a SQL Statement" and the query box
    };
    static Controls controlsFor(SourceType type);

    // The file dialog's filter for a kind of source.
    static QString browseFilter(SourceType type);

    // The dialog opening: Excel, comma, "First Row Contains Column Names" checked; a
    // non-empty descriptor fills the dialog from it (a text source is read at once).
    void open(const QString &descriptor);

    SourceType type() const { return m_type; }
    void setType(SourceType type) { m_type = type; }

    const QString &fileName() const { return m_fileName; }
    // Browse: the file dialog in the working folder; a chosen database or workbook has its
    // tables or sheets listed. False when the user cancelled.
    bool browse();
    // A path typed into the File Name box: taken as Browse takes a chosen file (a database or
    // workbook has its tables or sheets listed), without changing the working folder.
    void setFileName(const QString &typed);

    int excelVersion() const { return m_excelVersion; }
    void setExcelVersion(int index) { m_excelVersion = index; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }

    const QStringList &tables() const { return m_tables; }
    int tableIndex() const { return m_tableIndex; }
    // Choosing an entry writes its query into the query box unless "Use a SQL Statement" is checked.
    void selectTable(int index);
    // The query an entry of the list stands for.
    QString generatedQuery(const QString &table) const;

    bool useSql() const { return m_useSql; }
    void setUseSql(bool on) { m_useSql = on; }
    const QString &query() const { return m_query; }
    void setQuery(const QString &query) { m_query = query; }

    int delimiterIndex() const { return m_delimiterIndex; }
    // A delimiter entry puts its delimiter into the box; "Other delimiter" empties it.
    void chooseDelimiter(int index);
    const QString &delimiterText() const { return m_delimiter; }
    // Typing into the box: only with "Other delimiter", at most one character.
    void setDelimiterText(const QString &text);
    bool delimiterEditable() const { return m_delimiterIndex == kOtherDelimiter; }

    bool firstRowHasNames() const { return m_firstRowNames; }
    void setFirstRowHasNames(bool on) { m_firstRowNames = on; }

    const QString &connection() const { return m_connection; }

    // OK: checks the entries (messages through prompt()), builds the descriptor and loads
    // it. False keeps the dialog open; true leaves the descriptor and the loaded table here.
    bool accept();
    const QString &builtDescriptor() const { return m_built; }

protected:
    bool fillFromDescriptor(const DataSourceDescriptor &descriptor) override;

private:
    // Lists the tables or sheets of `connection`, selecting the entry whose query is
    // `currentQuery` (else the first); a failed listing leaves the list as it was.
    void listTables(const QString &connection, const QString &currentQuery);
    bool matchesQuery(const QString &table, const QString &query) const;
    // The version list follows the chosen workbook: the OpenDocument entry for an .ods file,
    // and back to the first entry when another workbook replaces one.
    void matchVersionToFile();
    // The file becomes the source's: a database's or workbook's connection is made and listed.
    void takeFile(const QString &path);

    SourceType m_type = SourceType::Excel;
    QString m_fileName;
    QString m_connection; // the one made for the file last chosen or typed, or taken from the descriptor
    int m_excelVersion = 0;
    QString m_password;
    QStringList m_tables;
    int m_tableIndex = -1;
    bool m_useSql = false;
    QString m_query;
    int m_delimiterIndex = 0;
    QString m_delimiter = QStringLiteral(",");
    bool m_firstRowNames = true;
    QString m_built;
};
