#include "data/sources/MdbReader.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <mdbtools.h>

namespace {
// Access 2019's "Date/Time Extended" column, which mdbtools leaves undecoded.
constexpr int kMdbExtendedDateTime = 0x14;
constexpr size_t kBindSize = 256 * 1024; // the longest memo text taken whole

MdbHandle *handle(void *p) { return static_cast<MdbHandle *>(p); }

SourceType typeOf(const MdbColumn *col)
{
    switch (col->col_type) {
    case MDB_BOOL: return SourceType::Boolean;
    case MDB_BYTE: return SourceType::Byte;
    case MDB_INT: return SourceType::Int16;
    case MDB_LONGINT: return SourceType::Int32;
    case MDB_MONEY: return SourceType::Currency;
    case MDB_FLOAT: return SourceType::Single;
    case MDB_DOUBLE: return SourceType::Double;
    case MDB_DATETIME:
    case kMdbExtendedDateTime: return SourceType::Date;
    case MDB_TEXT:
    case MDB_MEMO: return SourceType::Text;
    case MDB_NUMERIC: return SourceType::Decimal;
    default: return SourceType::Other;
    }
}

template <typename T> T raw(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v); // the file is little-endian, as is every platform we build for
    return v;
}

// "DDDDDDDDDDDDDDDDDDD:TTTTTTTTTTTTTTTTTTT:P": days since 0001-01-01 and the time of day
// in units of 100 ns.
SourceValue extendedDate(const unsigned char *p, int len)
{
    const QByteArray text(reinterpret_cast<const char *>(p), len);
    const QList<QByteArray> parts = text.split(':');
    bool okDays = false, okTicks = false;
    if (parts.size() < 2)
        return SourceValue::null();
    const qint64 days = parts[0].toLongLong(&okDays);
    const qint64 ticks = parts[1].toLongLong(&okTicks);
    if (!okDays || !okTicks)
        return SourceValue::null();
    const QDate date = QDate(1, 1, 1).addDays(days);
    const qint64 seconds = (ticks + 5000000) / 10000000; // to the nearest second
    if (seconds >= 86400)
        return SourceValue::dateText(date.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) +
                                     QStringLiteral(" 00:00:00"));
    return SourceValue::dateText(QString::asprintf("%04d-%02d-%02d %02lld:%02lld:%02lld", date.year(), date.month(),
                                                   date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60));
}

// How many bytes of the page a value of this type reads from its start.
int bytesRead(const MdbColumn *col)
{
    switch (col->col_type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_NUMERIC: return 17; // a sign byte and four 32-bit words
    case MDB_MEMO: return 12;    // the length and the place of the value on other pages
    default: return col->cur_value_len;
    }
}

// Whether the row's value lies within the page it was read from: a damaged row's offsets
// may point anywhere.
bool valueOnPage(const MdbHandle *mdb, const MdbColumn *col)
{
    if (col->col_type == MDB_BOOL || col->cur_value_len == 0)
        return true;
    const int start = col->cur_value_start;
    return start >= 0 && col->cur_value_len > 0 && bytesRead(col) <= int(sizeof(mdb->pg_buf)) - start;
}

SourceValue valueOf(MdbHandle *mdb, MdbColumn *col)
{
    if (col->col_type == MDB_BOOL)
        // A boolean lives in the null mask; mdbtools leaves "is null", i.e. false, in the length.
        return SourceValue::boolean(col->cur_value_len == 0);
    const int len = col->cur_value_len;
    if (len == 0)
        return SourceValue::null();
    const int start = col->cur_value_start;
    const unsigned char *p = mdb->pg_buf + start;
    switch (col->col_type) {
    case MDB_BYTE: return SourceValue::integer(p[0]);
    case MDB_INT: return SourceValue::integer(raw<int16_t>(p));
    case MDB_LONGINT: return SourceValue::integer(raw<int32_t>(p));
    case MDB_MONEY: return SourceValue::real(double(raw<int64_t>(p)) / 10000.0);
    case MDB_FLOAT: return SourceValue::real(raw<float>(p));
    case MDB_DOUBLE: return SourceValue::real(raw<double>(p));
    case MDB_DATETIME: return SourceValue::oleDate(raw<double>(p));
    case kMdbExtendedDateTime: return extendedDate(p, len);
    case MDB_NUMERIC: {
        char *s = mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec);
        bool ok = false;
        const double v = QByteArray(s).toDouble(&ok);
        g_free(s);
        return ok ? SourceValue::real(v) : SourceValue::null();
    }
    case MDB_TEXT:
    case MDB_MEMO: {
        char *s = mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, len);
        QString text = QString::fromUtf8(s);
        g_free(s);
        return SourceValue::textValue(std::move(text));
    }
    default: return SourceValue::null(); // binary, OLE objects, replication ids, attachments
    }
}

MdbCatalogEntry *findTable(MdbHandle *mdb, const QString &name)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && QString::fromUtf8(e->object_name).compare(name, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nullptr;
}
SourceError damagedTableError(const QString &tableName)
{
    return {SourceErrorCode::Unspecified,
            QStringLiteral("The table '%1' is damaged and can't be read.").arg(tableName)};
}
} // namespace

MdbReader::MdbReader() = default;

MdbReader::~MdbReader()
{
    if (m_handle)
        mdb_close(handle(m_handle));
}

bool MdbReader::open(const QString &path, SourceError &error)
{
    if (!QFileInfo(path).isFile()) {
        error = {SourceErrorCode::Unspecified, QStringLiteral("Could not find file '%1'.").arg(path)};
        return false;
    }
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) {
        error = unreadableError(path);
        return false;
    }
    m_handle = mdb;
    mdb_set_bind_size(mdb, kBindSize);
    if (!mdb_read_catalog(mdb, MDB_ANY)) {
        error = {SourceErrorCode::Unspecified,
                 QStringLiteral("The database '%1' has no readable catalogue.").arg(path)};
        return false;
    }
    return true;
}

std::vector<SourceTableEntry> MdbReader::tables()
{
    std::vector<SourceTableEntry> out;
    MdbHandle *mdb = handle(m_handle);
    if (!mdb)
        return out;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        const QString name = QString::fromUtf8(e->object_name);
        if (e->object_type == MDB_LINKED_TABLE)
            out.push_back({name, QStringLiteral("LINK")});
        else if (e->object_type == MDB_TABLE)
            out.push_back({name, mdb_is_system_table(e) ? QStringLiteral("SYSTEM TABLE") : QStringLiteral("TABLE")});
    }
    return out;
}

bool MdbReader::readTable(const QString &tableName, SourceTable &out, SourceError &error)
{
    MdbHandle *mdb = handle(m_handle);
    MdbCatalogEntry *entry = mdb ? findTable(mdb, tableName) : nullptr;
    MdbTableDef *table = entry ? mdb_read_table(entry) : nullptr;
    if (!table) {
        error = {SourceErrorCode::NoSuchTable, QStringLiteral("The table '%1' can't be read.").arg(tableName)};
        return false;
    }
    const auto refuseDamaged = [&] {
        out.columns.clear(); // nothing of a damaged table is kept
        out.rows.clear();
        mdb_free_tabledef(table);
        error = damagedTableError(tableName);
        return false;
    };
    if (!table->usage_map) {
        // A damaged table definition whose page map could not be read: mdbtools would follow
        // the missing map when the rows are fetched.
        return refuseDamaged();
    }
    // A damaged column block leaves no column list, or one shorter than the count the
    // definition states, which mdbtools would read past when the rows are fetched.
    if (!mdb_read_columns(table) || !table->columns || table->columns->len != table->num_cols) {
        return refuseDamaged();
    }
    out.columns.clear();
    out.rows.clear();
    std::vector<MdbColumn *> columns;
    for (unsigned c = 0; c < table->num_cols; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        columns.push_back(col);
        out.columns.push_back({QString::fromUtf8(col->name), typeOf(col)});
    }
    // The row count is the file's word: a damaged one may claim billions, so it only hints.
    out.rows.reserve(std::min<size_t>(table->num_rows, 100000));
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        std::vector<SourceValue> row;
        row.reserve(columns.size());
        for (MdbColumn *col : columns) {
            if (!valueOnPage(mdb, col)) {
                return refuseDamaged();
            }
            row.push_back(valueOf(mdb, col));
        }
        out.rows.push_back(std::move(row));
    }
    mdb_free_tabledef(table);
    return true;
}
