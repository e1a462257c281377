// What reading a data source in a child process costs against reading it in process: open
// and read every table of the largest Access and .xls fixtures (argument 0 in process, 1
// through the child). BM_LoadXlsx20k in bench_data.cpp takes the same argument;
// BM_Query100k goes through the child, as the program does. BM_DecodeMetafile draws the
// largest metafile fixture in process (0) and through the helper (1).
// Counter child_peak_MB: the largest peak resident size of a child so far.
#include "data/isolation/IsolatedSourceReader.h"
#include "data/sources/SourceReaderFactory.h"
#include "elements/PictureLoader.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
void readAll(benchmark::State &state, SourceFamily family, const char *name)
{
    const QString path = QStringLiteral(LABEL_FIXTURES "/") + QString::fromLatin1(name);
    const SourceIsolation isolation = state.range(0) ? SourceIsolation::ChildProcess : SourceIsolation::InProcess;
    size_t values = 0;
    for (auto _ : state) {
        const std::unique_ptr<ISourceReader> reader = createSourceReader(family, path, isolation);
        SourceError error;
        if (!reader->open(path, error)) {
            state.SkipWithError("open failed");
            return;
        }
        values = 0;
        for (const SourceTableEntry &t : reader->tables()) {
            SourceTable table;
            if (t.type != QStringLiteral("LINK") && reader->readTable(t.name, table, error))
                for (const auto &row : table.rows)
                    values += row.size();
        }
    }
    state.SetLabel(isolation == SourceIsolation::ChildProcess ? "child process" : "in process");
    state.counters["values"] = double(values);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["child_peak_MB"] = double(children.ru_maxrss) / 1024.0;
}
} // namespace

static void BM_ReadAccessFixture(benchmark::State &state)
{
    readAll(state, SourceFamily::Database, "access/extDateTestV2019.accdb");
}
BENCHMARK(BM_ReadAccessFixture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ReadXlsFixture(benchmark::State &state)
{
    readAll(state, SourceFamily::Workbook, "excel/calamine_issues.xls");
}
BENCHMARK(BM_ReadXlsFixture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_DecodeMetafile(benchmark::State &state)
{
    QFile f(QStringLiteral(LABEL_FIXTURES "/pictures/libwmf_sample.wmf"));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no fixture");
        return;
    }
    const QByteArray bytes = f.readAll();
    setMetafileIsolation(state.range(0) ? MetafileIsolation::InChild : MetafileIsolation::InProcess);
    int width = 0;
    for (auto _ : state)
        width = decodePicture(bytes)->width();
    setMetafileIsolation(MetafileIsolation::InChild);
    state.SetLabel(state.range(0) ? "child process" : "in process");
    state.counters["width"] = width;
}
BENCHMARK(BM_DecodeMetafile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
