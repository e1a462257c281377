// Loading a data source into the data table: a 100,000-row delimited file and
// 20,000-row workbook sheets (.xlsx, .ods), all generated here. Run each on its own
// (--benchmark_filter=BM_LoadCsv) to read its peak memory from the counters:
// load_peak_MB is what the first load adds to the process at its peak.
#include "data/DataSourceLoader.h"
#include "data/jet/QueryBounds.h"
#include "data/sources/SourceReaderFactory.h"
#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"
#include "platform/IPrompt.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <zip.h>

namespace {
QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A line "Name:   1234 kB" of /proc/self/status, in MB; -1 when missing.
double statusMegabytes(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The memory one call of `load` adds at its peak, in MB: the process's high-water mark
// is reset first (Linux: "5" into clear_refs), so earlier work doesn't hide the peak.
// Run it before anything else has been loaded in the process: memory freed by an
// earlier load stays with the allocator and would be reused unseen.
template <typename Load> double loadPeakMegabytes(Load load)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const double before = statusMegabytes("VmRSS");
    load();
    const double peak = reset ? statusMegabytes("VmHWM") : peakMegabytes();
    return before < 0 || peak < 0 ? -1 : peak - before;
}

// 100,000 records of 10 columns, about 10 MB, with a quoted field in every row.
QString makeCsv()
{
    const QString path = benchDir().filePath(QStringLiteral("big.csv"));
    if (QFile::exists(path))
        return path;
    QByteArray text;
    text.reserve(11 * 1024 * 1024);
    text += "Id,Name,Street,City,Zip,Amount,Joined,Member,Note,Code\r\n";
    for (int i = 0; i < 100000; ++i) {
        text += QByteArray::number(i) + ",Name " + QByteArray::number(i % 977) + ",\"" + QByteArray::number(i % 300) +
                " Main St, Apt 4\",Springfield,0" + QByteArray::number(10000 + i % 89999) + "," +
                QByteArray::number(i % 1000) + ".25,2020-01-" + QByteArray::number(10 + i % 19) + ",TRUE,note " +
                QByteArray::number(i % 50) + ",X" + QByteArray::number(i % 9999) + "\r\n";
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

void addPart(zip_t *z, const char *name, const QByteArray &data)
{
    auto *copy = static_cast<char *>(malloc(size_t(data.size())));
    memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
    zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
}

// One sheet of `records` records of 10 columns: shared strings, numbers, dates, booleans.
QString makeXlsx(int records = 20000)
{
    const QString path = benchDir().filePath(QStringLiteral("big%1.xlsx").arg(records));
    if (QFile::exists(path))
        return path;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    addPart(z, "[Content_Types].xml",
            "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    addPart(z, "xl/workbook.xml",
            "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
            "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    addPart(
        z, "xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>");
    addPart(z, "xl/styles.xml",
            "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
    QByteArray strings =
        "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int i = 0; i < 1000; ++i)
        strings += "<si><t>Text value " + QByteArray::number(i) + "</t></si>";
    strings += "</sst>";
    addPart(z, "xl/sharedStrings.xml", strings);
    QByteArray sheet =
        "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\">";
    for (int c = 0; c < 10; ++c)
        sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"inlineStr\"><is><t>Col" + QByteArray::number(c) +
                 "</t></is></c>";
    sheet += "</row>";
    for (int r = 2; r <= records + 1; ++r) {
        const QByteArray n = QByteArray::number(r);
        sheet += "<row r=\"" + n + "\">";
        for (int c = 0; c < 10; ++c) {
            const QByteArray ref = QByteArray(1, char('A' + c)) + n;
            switch (c % 4) {
            case 0:
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number((r * 7 + c) % 1000) + "</v></c>";
                break;
            case 1: sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number(r * 1.5 + c) + "</v></c>"; break;
            case 2:
                sheet += "<c r=\"" + ref + "\" s=\"1\"><v>" + QByteArray::number(40000 + r % 3000) + "</v></c>";
                break;
            default: sheet += "<c r=\"" + ref + "\" t=\"b\"><v>" + QByteArray::number(r % 2) + "</v></c>"; break;
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    addPart(z, "xl/worksheets/sheet1.xml", sheet);
    zip_close(z);
    return path;
}

// The same records as an OpenDocument spreadsheet written the way LibreOffice Calc writes
// one: text, floats, dates, Booleans with their shown text, a run of empty cells closing
// each row and a million repeated empty rows closing the sheet.
QString makeOds(int records = 20000)
{
    const QString path = benchDir().filePath(QStringLiteral("big%1.ods").arg(records));
    if (QFile::exists(path))
        return path;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    addPart(z, "mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    zip_set_file_compression(z, 0, ZIP_CM_STORE, 0);
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
                         "office:version=\"1.3\"><office:body><office:spreadsheet><table:table table:name=\"Sheet1\" "
                         "table:style-name=\"ta1\"><table:table-column table:style-name=\"co1\" "
                         "table:number-columns-repeated=\"10\" table:default-cell-style-name=\"Default\"/>"
                         "<table:table-row table:style-name=\"ro1\">";
    auto text = [](const QByteArray &t) {
        return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + t +
               "</text:p></table:table-cell>";
    };
    for (int c = 0; c < 10; ++c)
        content += text("Col" + QByteArray::number(c));
    content += "</table:table-row>";
    for (int r = 2; r <= records + 1; ++r) {
        content += "<table:table-row table:style-name=\"ro1\">";
        for (int c = 0; c < 10; ++c) {
            switch (c % 4) {
            case 0: content += text("Text value " + QByteArray::number((r * 7 + c) % 1000)); break;
            case 1: {
                const QByteArray v = QByteArray::number(r * 1.5 + c);
                content += "<table:table-cell office:value-type=\"float\" office:value=\"" + v +
                           "\" calcext:value-type=\"float\"><text:p>" + v + "</text:p></table:table-cell>";
                break;
            }
            case 2: {
                const QByteArray d = QDate(2009, 7, 6).addDays(r % 3000).toString(Qt::ISODate).toLatin1();
                content += "<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" "
                           "office:date-value=\"" +
                           d + "\" calcext:value-type=\"date\"><text:p>" + d + "</text:p></table:table-cell>";
                break;
            }
            default:
                content += r % 2 ? "<table:table-cell table:style-name=\"ce2\" office:value-type=\"boolean\" "
                                   "office:boolean-value=\"true\" calcext:value-type=\"boolean\"><text:p>TRUE"
                                   "</text:p></table:table-cell>"
                                 : "<table:table-cell table:style-name=\"ce2\" office:value-type=\"boolean\" "
                                   "office:boolean-value=\"false\" calcext:value-type=\"boolean\"><text:p>FALSE"
                                   "</text:p></table:table-cell>";
                break;
            }
        }
        content += "<table:table-cell table:number-columns-repeated=\"1014\"/></table:table-row>";
    }
    content += "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"" +
               QByteArray::number(1048576 - records - 1) +
               "\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
               "</table:table></office:spreadsheet></office:body></office:document-content>";
    addPart(z, "content.xml", content);
    zip_close(z);
    return path;
}

void report(benchmark::State &state, const QString &path, const DataTable &table)
{
    const double fileMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["file_MB"] = fileMb;
    state.counters["rows"] = table.rowCount();
    state.counters["peak_rss_MB"] = peakMegabytes();
}
} // namespace

static void BM_LoadCsv100k(benchmark::State &state)
{
    const QString path = makeCsv();
    DataTable last;
    // The benchmark function runs more than once; only the first load sees a fresh heap.
    static const double loadPeak = loadPeakMegabytes([&] {
        DataSourceLoader loader;
        loader.LoadDelimitedFile(path, QStringLiteral(","), true);
        last = loader.takeTable();
    });
    last.clear();
    for (auto _ : state) {
        DataSourceLoader loader;
        if (!loader.LoadDelimitedFile(path, QStringLiteral(","), true))
            state.SkipWithError("load failed");
        last = loader.takeTable();
        benchmark::DoNotOptimize(last.rows.data());
        state.PauseTiming();
        last.clear(); // freeing the table is not part of loading it
        state.ResumeTiming();
    }
    DataSourceLoader loader;
    loader.LoadDelimitedFile(path, QStringLiteral(","), true);
    report(state, path, loader.table());
    state.counters["load_peak_MB"] = loadPeak;
    state.counters["load_peak_x_file"] = loadPeak / state.counters["file_MB"];
}
BENCHMARK(BM_LoadCsv100k)->Unit(benchmark::kMillisecond);

// Argument 1: the workbook is read in a child process, as the program does; 0: in process.
static void BM_LoadXlsx20k(benchmark::State &state)
{
    setSourceIsolation(state.range(0) ? SourceIsolation::ChildProcess : SourceIsolation::InProcess);
    const QString path = makeXlsx();
    const QString connection = ConnectionString::forExcel(path, QStringLiteral("Excel 2007"));
    for (auto _ : state) {
        DataSourceLoader loader;
        if (!loader.LoadFromDatabase(connection, QStringLiteral("SELECT * FROM [Sheet1$]")))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loader.table().rows.data());
    }
    DataSourceLoader loader;
    loader.LoadFromDatabase(connection, QStringLiteral("SELECT * FROM [Sheet1$]"));
    report(state, path, loader.table());
    setSourceIsolation(SourceIsolation::ChildProcess);
}
BENCHMARK(BM_LoadXlsx20k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reads "Sheet1$" of a workbook through its reader alone (no SQL) at every iteration: in
// process for the argument 0, through the child process for 1.
static void readSheet1(benchmark::State &state, const QString &path)
{
    const SourceIsolation isolation = state.range(0) ? SourceIsolation::ChildProcess : SourceIsolation::InProcess;
    size_t rows = 0;
    for (auto _ : state) {
        const std::unique_ptr<ISourceReader> reader = createSourceReader(SourceFamily::Workbook, path, isolation);
        SourceError error;
        SourceTable table;
        if (!reader->open(path, error) || !reader->readTable(QStringLiteral("Sheet1$"), table, error))
            state.SkipWithError("read failed");
        rows = table.rows.size();
    }
    state.counters["rows"] = double(rows);
}

// The 100,000-record sheet through its reader alone (no SQL): 0 in process, 1 through the
// child process, where the difference is the child's start, its fresh heap and the frames.
static void BM_ReadXlsx100k(benchmark::State &state)
{
    const QString path = makeXlsx(100000);
    readSheet1(state, path);
}
BENCHMARK(BM_ReadXlsx100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// 20,000 records of an OpenDocument spreadsheet through its reader alone (no SQL): the
// package opened and its content read once. 0 in process, 1 through the child process.
static void BM_ReadOds20k(benchmark::State &state)
{
    const QString path = makeOds();
    readSheet1(state, path);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadOds20k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Load and query, as BM_LoadXlsx20k.
static void BM_LoadOds20k(benchmark::State &state)
{
    setSourceIsolation(state.range(0) ? SourceIsolation::ChildProcess : SourceIsolation::InProcess);
    const QString connection = ConnectionString::forExcel(makeOds(), QString());
    for (auto _ : state) {
        DataSourceLoader loader;
        if (!loader.LoadFromDatabase(connection, QStringLiteral("SELECT * FROM [Sheet1$]")))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loader.table().rows.data());
    }
    setSourceIsolation(SourceIsolation::ChildProcess);
}
BENCHMARK(BM_LoadOds20k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Real queries over 100,000 records against the bounds every query runs under: the time
// limit (QueryBounds::kDefaultTimeLimitMs) and SQLite's heap limit. Counters: the share of
// the time limit one run takes, and SQLite's peak heap in MB (all of it, the copied sheet
// included) against the limit. The second argument: 1 reads the workbook in a child process,
// as the program does, 0 in process.
static void BM_Query100k(benchmark::State &state)
{
    setSourceIsolation(state.range(1) ? SourceIsolation::ChildProcess : SourceIsolation::InProcess);
    static const char *const queries[] = {
        "SELECT * FROM [Sheet1$]",
        "SELECT * FROM [Sheet1$] WHERE Col1 > 1000 ORDER BY Col0",
        "SELECT Col0, COUNT(*) AS N, SUM(Col1) AS Total FROM [Sheet1$] GROUP BY Col0",
        "SELECT * FROM [Sheet1$] ORDER BY Col3 DESC, Col0, Col1",
        "SELECT a.Col0, b.Col2 FROM [Sheet1$] a INNER JOIN [Sheet1$] b ON a.Col1 = b.Col1",
        "SELECT DISTINCT Col0, Col2 FROM [Sheet1$] WHERE Col0 LIKE 'Text value 1*'",
    };
    const QString query = QString::fromLatin1(queries[state.range(0)]);
    const QString connection = ConnectionString::forExcel(makeXlsx(100000), QStringLiteral("Excel 2007"));
    double longestMs = 0;
    long long heap = 0;
    int rows = 0;
    for (auto _ : state) {
        sqlite3_memory_highwater(1);
        QElapsedTimer clock;
        clock.start();
        DataSourceLoader loader;
        if (!loader.LoadFromDatabase(connection, query))
            state.SkipWithError("query failed");
        longestMs = std::max(longestMs, double(clock.elapsed()));
        heap = std::max(heap, sqlite3_memory_highwater(0));
        rows = loader.table().rowCount();
    }
    state.SetLabel(query.toStdString());
    state.counters["rows"] = rows;
    state.counters["of_time_limit"] = longestMs / QueryBounds::kDefaultTimeLimitMs;
    state.counters["sqlite_heap_MB"] = double(heap) / (1024.0 * 1024.0);
    state.counters["of_heap_limit"] = double(heap) / double(QueryBounds::kHeapLimitBytes);
    setSourceIsolation(SourceIsolation::ChildProcess);
}
BENCHMARK(BM_Query100k)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What watching a query costs: a loop of five million turns in an in-memory database, with
// no watch (argument 0) and under QueryBounds::Watch (1), whose handler runs at every turn.
static void BM_QueryWatch(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    const char *sql = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 5000000) "
                      "SELECT count(*) FROM c WHERE x % 7 = 3";
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        std::unique_ptr<QueryBounds::Watch> watch;
        if (state.range(0))
            watch = std::make_unique<QueryBounds::Watch>(db);
        if (sqlite3_step(stmt) != SQLITE_ROW)
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_QueryWatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
