#pragma once
// Loads the data source a descriptor names into a data table: the loading half of the
// Select Data Source dialog, also used without any dialog when a design reconnects on
// opening. One loader serves one showing of the dialog or one reconnection; its
// connection and recordset stay open until it is destroyed.
#include "data/jet/CADODatabase.h"
#include "data/jet/CADORecordset.h"
#include "data/sources/CCSVParser.h"
#include "data/table/DataSourceDescriptor.h"
#include "data/table/DataTable.h"

#include <QStringList>
#include <memory>
#include <optional>

class DataSourceLoader {
public:
    DataSourceLoader();
    virtual ~DataSourceLoader();

    // Parses the descriptor and loads (not dialog mode) or hands it to fillFromDescriptor()
    // (dialog mode). Unknown kinds, an empty path and a query that doesn't begin with
    // "SELECT " fail without a message; other failures show theirs through prompt().
    bool ConnectDescriptor(const QString &descriptor, bool dialogMode);
    bool LoadFromDatabase(const QString &connection, const QString &query);
    bool LoadDelimitedFile(const QString &path, const QString &delimiterText, bool hasColumnNames);
    bool LoadVCardFile(const QString &path);

    // The rows "TABLE_NAME" of the source's table schema: for a database only its own
    // tables ("TABLE"), for a workbook every sheet ("Name$"). Nothing after a failure,
    // whose message has been shown.
    std::optional<QStringList> ListAccessTables(const QString &connection);
    std::optional<QStringList> ListExcelSheets(const QString &connection);

    const DataTable &table() const { return m_table; }
    DataTable takeTable() { return std::move(m_table); }

protected:
    // Dialog mode: the dialog shows the descriptor's kind, file and query. The loader
    // alone has no dialog to fill.
    virtual bool fillFromDescriptor(const DataSourceDescriptor &descriptor);

private:
    bool connect(const QString &descriptor, bool dialogMode);
    std::optional<QStringList> listTables(const QString &connection, bool onlyTables);

    // The recordset is declared after the database so it is closed first.
    std::unique_ptr<CADODatabase> m_database;
    std::unique_ptr<CADORecordset> m_recordset;
    CsvParserOptions m_parserOptions;
    DataTable m_table;
};

// The message shown for any unexpected failure while loading.
QString unexpectedErrorMessage();

// Makes the document's reconnection on opening go through a DataSourceLoader.
void installDataSourceConnector();
