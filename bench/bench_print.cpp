// The merge print of the address-label job: N records (Name, Street, City, Zip in a CSV)
// onto 2.62 x 1.00 inch labels, 30 to a sheet, with a filled rectangle and one database
// text of three columns, through `label --print` into a PDF. The time should grow with
// the records and nothing else; peak memory is measured outside (/usr/bin/time -v on the
// program, see docs/printing.md).
#include "document/CVellixDoc.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "platform/IPrompt.h"
#include "printing/PrintCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The design, the data and the PDF go to a temporary folder, or to the folder named by
// LABEL_PRINT_BENCH_DIR, where they stay for a run of the program itself under
// /usr/bin/time -v.
struct MergeJob {
    QTemporaryDir temporary;
    QString design, data, pdf;

    explicit MergeJob(int records)
    {
        const QString kept = qEnvironmentVariable("LABEL_PRINT_BENCH_DIR");
        const QDir dir(kept.isEmpty() ? temporary.path() : kept);
        design = dir.filePath(QStringLiteral("labels.dsgf"));
        data = dir.filePath(QStringLiteral("addresses%1.csv").arg(records));
        pdf = dir.filePath(QStringLiteral("labels%1.pdf").arg(records));
        CVellixDoc doc;
        doc.setPageSize(262, 100);
        doc.setPublicationKind(0);
        auto box = std::make_unique<CRectangle>(QPoint(5, 5), QPoint(60, 95));
        box->m_fillStyle = 1;
        box->m_fillColor = 0xFF3060C0;
        doc.addElement(std::move(box));
        auto text = std::make_unique<CDbText>(QPoint(70, 10), QPoint(255, 90));
        text->m_columnList = QStringLiteral("0-1-2");
        text->m_text = QStringLiteral("<<Name>>");
        doc.addElement(std::move(text));
        doc.onSaveDocument(design);

        QFile f(data);
        f.open(QIODevice::WriteOnly);
        f.write("Name,Street,City,Zip\r\n");
        for (int i = 1; i <= records; ++i)
            f.write(QStringLiteral("Customer %1,%2 Main Street,Springfield %3,%4\r\n")
                        .arg(i)
                        .arg(i % 9000 + 1)
                        .arg(i % 50)
                        .arg(10000 + i % 89999)
                        .toUtf8());
    }
};

void BM_MergePrintToPdf(benchmark::State &state)
{
    const int records = int(state.range(0));
    MergeJob job(records);
    RecordingPrompt quiet;
    ScopedPrompt scoped(quiet);
    for (auto _ : state) {
        const int status =
            PrintCommand::run({job.design, QStringLiteral("--to"), job.pdf, QStringLiteral("--data"), job.data});
        if (status != 0)
            state.SkipWithError("label --print failed");
    }
    state.counters["records"] = records;
    state.counters["sheets"] = (records + 29) / 30;
    state.counters["s_per_record"] = benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
    state.counters["pdf_MB"] = double(QFileInfo(job.pdf).size()) / 1e6;
}
} // namespace

BENCHMARK(BM_MergePrintToPdf)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
