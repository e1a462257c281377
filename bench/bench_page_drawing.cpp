// What the elements' side of a merge job costs apart from writing the PDF: the shipping
// labels of the barcode print benchmark (a database text of three columns, and in the barcode
// run a Code 128 and a QR code per label, each from its record), 30,000 records onto 1,000
// sheets, every page drawn by the page routine onto a device whose paint engine does nothing
// (the merge, text layout, barcode encoding and placement, and QPainter's own work remain),
// with codes encoded as drawn; and the same pages recorded into a QPicture each, the form in
// which a page drawn on another thread could be handed to the one PDF writer. Against
// BM_MergePrintBarcodesToPdf it shows how much of a job could move to other threads if pages
// were drawn there and only written in order.
#include "data/table/DataTable.h"
#include "document/CVellixDoc.h"
#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "elements/TextElements.h"
#include "printing/PageRoutine.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>

namespace {
constexpr int kPerSheet = 30;
constexpr int kDotsPerInch = 1200;

// Takes every drawing call and draws nothing.
class NullEngine final : public QPaintEngine {
public:
    NullEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    Type type() const override { return QPaintEngine::User; }
};

// A letter page at 1200 dots an inch, drawn with the engine above.
class NullPage final : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return int(8.5 * kDotsPerInch);
        case PdmHeight: return 11 * kDotsPerInch;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kDotsPerInch;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    mutable NullEngine m_engine;
};

void addShippingLabel(CVellixDoc &doc, int records, bool barcodes)
{
    doc.setPageSize(262, 100);
    doc.setPublicationKind(0);
    auto text = std::make_unique<CDbText>(QPoint(5, 5), QPoint(170, 45));
    text->m_columnList = QStringLiteral("0-1-2");
    text->m_text = QStringLiteral("<<Name>>");
    doc.addElement(std::move(text));
    if (barcodes) {
        auto linear = std::make_unique<CBarcode>(QPoint(5, 50), QPoint(170, 95));
        linear->m_symbology = barcodeSymbologyIndex(QStringLiteral("Code 128"));
        linear->m_columnList = QStringLiteral("3");
        doc.addElement(std::move(linear));
        auto qr = std::make_unique<CBarcode>(QPoint(175, 5), QPoint(257, 87));
        qr->m_symbology = barcodeSymbologyIndex(QStringLiteral("QR Code"));
        qr->m_columnList = QStringLiteral("4");
        doc.addElement(std::move(qr));
    }
    DataTable table;
    table.columnCount = 5;
    table.rows.push_back({QStringLiteral("Name"), QStringLiteral("Street"), QStringLiteral("City"),
                          QStringLiteral("Parcel"), QStringLiteral("Tracking")});
    for (int i = 1; i <= records; ++i)
        table.rows.push_back({QStringLiteral("Customer %1").arg(i), QStringLiteral("%1 Main Street").arg(i % 9000 + 1),
                              QStringLiteral("Springfield %1").arg(i % 50), QStringLiteral("PCL-%1").arg(700000 + i),
                              QStringLiteral("https://track.example.com/p/%1").arg(700000 + i)});
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=parcels.csv::delimiter=,::hascolnames=yes"),
                      std::move(table));
}

struct ShippingPages {
    CVellixDoc doc;
    PrintLayout layout;
    PageDevice device;

    ShippingPages(int records, bool barcodes)
    {
        addShippingLabel(doc, records, barcodes);
        layout.rows = 10;
        layout.columns = 3;
        layout.pagesToPrint = (records + kPerSheet - 1) / kPerSheet;
        device.dotsPerInchX = device.dotsPerInchY = kDotsPerInch;
        device.pagePixels = QSizeF(8.5 * kDotsPerInch, 11 * kDotsPerInch);
    }
};

void label(benchmark::State &state, bool barcodes, int records)
{
    state.SetLabel(barcodes ? "Code 128 + QR per label" : "no barcodes");
    state.counters["records"] = records;
}

void BM_MergePagesDrawnOnly(benchmark::State &state)
{
    const int records = int(state.range(0));
    const bool barcodes = state.range(1) != 0;
    ShippingPages job(records, barcodes);
    NullPage page;
    for (auto _ : state) {
        PageRoutine routine(job.doc, job.layout);
        routine.setEncodeAheadThreads(0);
        QPainter painter(&page);
        for (int n = 1; n <= job.layout.pagesToPrint; ++n)
            routine.printPage(painter, n, job.device);
    }
    label(state, barcodes, records);
}

void BM_MergePagesRecorded(benchmark::State &state)
{
    const int records = int(state.range(0));
    const bool barcodes = state.range(1) != 0;
    ShippingPages job(records, barcodes);
    for (auto _ : state) {
        PageRoutine routine(job.doc, job.layout);
        routine.setEncodeAheadThreads(0);
        for (int n = 1; n <= job.layout.pagesToPrint; ++n) {
            QPicture picture;
            QPainter painter(&picture);
            routine.printPage(painter, n, job.device);
        }
    }
    label(state, barcodes, records);
}
} // namespace

BENCHMARK(BM_MergePagesDrawnOnly)
    ->ArgNames({"records", "barcodes"})
    ->Args({30000, 0})
    ->Args({30000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_MergePagesRecorded)
    ->ArgNames({"records", "barcodes"})
    ->Args({30000, 0})
    ->Args({30000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
