// The merge print of shipping labels with and without barcodes: N records onto 2.62 x 1.00
// inch labels, 30 to a sheet, with a database text of three columns and, per label, no
// barcode, a QR code of the whole address (name, street and town joined), or that QR code
// and a Code 128 of the parcel number with its text, all taken from the record, through
// `label --print` into a PDF. The QR run should take at most three times the plain one.
#include "document/CVellixDoc.h"
#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "elements/TextElements.h"
#include "platform/IPrompt.h"
#include "printing/PrintCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
struct ShippingJob {
    QTemporaryDir temporary;
    QString design, data, pdf;

    enum Codes { None, Qr, QrAndCode128 };

    ShippingJob(int records, Codes codes)
    {
        const QDir dir(temporary.path());
        design = dir.filePath(QStringLiteral("shipping.dsgf"));
        data = dir.filePath(QStringLiteral("parcels.csv"));
        pdf = dir.filePath(QStringLiteral("shipping.pdf"));
        CVellixDoc doc;
        doc.setPageSize(262, 100);
        doc.setPublicationKind(0);
        auto text = std::make_unique<CDbText>(QPoint(5, 5), QPoint(170, 45));
        text->m_columnList = QStringLiteral("0-1-2");
        text->m_text = QStringLiteral("<<Name>>");
        doc.addElement(std::move(text));
        if (codes == QrAndCode128) {
            auto linear = std::make_unique<CBarcode>(QPoint(5, 50), QPoint(170, 95));
            linear->m_symbology = barcodeSymbologyIndex(QStringLiteral("Code 128"));
            linear->m_columnList = QStringLiteral("3");
            doc.addElement(std::move(linear));
        }
        if (codes != None) {
            auto qr = std::make_unique<CBarcode>(QPoint(175, 5), QPoint(257, 87));
            qr->m_symbology = barcodeSymbologyIndex(QStringLiteral("QR Code"));
            qr->m_columnList = QStringLiteral("0-1-2");
            doc.addElement(std::move(qr));
        }
        doc.onSaveDocument(design);

        QFile f(data);
        f.open(QIODevice::WriteOnly);
        f.write("Name,Street,City,Parcel\r\n");
        // Joined, an address of 54 to 61 characters: a version 4 QR code at level M.
        for (int i = 1; i <= records; ++i)
            f.write(QStringLiteral("Customer %1 Sample,%2 Oak Grove,\"Westminster, State %3\",PCL-%4\r\n")
                        .arg(i)
                        .arg(i % 9000 + 1)
                        .arg(10000 + i % 89999)
                        .arg(700000 + i)
                        .toUtf8());
    }
};

void BM_MergePrintBarcodesToPdf(benchmark::State &state)
{
    const int records = int(state.range(0));
    const auto codes = ShippingJob::Codes(state.range(1));
    ShippingJob job(records, codes);
    RecordingPrompt quiet;
    ScopedPrompt scoped(quiet);
    for (auto _ : state) {
        const int status =
            PrintCommand::run({job.design, QStringLiteral("--to"), job.pdf, QStringLiteral("--data"), job.data});
        if (status != 0)
            state.SkipWithError("label --print failed");
    }
    static const char *const labels[] = {"no barcodes", "QR per label", "QR + Code 128 per label"};
    state.SetLabel(labels[codes]);
    state.counters["records"] = records;
    state.counters["pdf_MB"] = double(QFileInfo(job.pdf).size()) / 1e6;
}
} // namespace

BENCHMARK(BM_MergePrintBarcodesToPdf)
    ->ArgNames({"records", "barcodes"})
    ->Args({30000, 0})
    ->Args({30000, 1})
    ->Args({30000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
