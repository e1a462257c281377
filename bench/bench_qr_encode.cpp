// One QR code of an address a symbol (about 55 characters: versions 3 and 4), as the print
// job encodes one a label: the symbol alone, and the whole barcode with its rectangles. One
// iteration is one symbol.
#include "elements/BarcodeEncoder.h"
#include "elements/BarcodeSymbology.h"
#include "elements/QrSymbol.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {
QStringList addresses()
{
    // 60 of the combinations: 48 to 65 characters (54 on average), 28 of them with an accent.
    static const char *const names[] = {"Jane Sample",       "Zo\u00eb Dummyworth", "Christopher Example",
                                        "Maria Placeholder", "Robert Testperson",   "Alan Mustermann"};
    static const char *const streets[] = {"7317 Birch Boulevard", "Bahnhofstra\u00dfe 12", "1600 Hill Road",
                                          "42 Oak Grove Lane", "88 Harbour View"};
    static const char *const towns[] = {"Westminster, State 90683", "4000 Li\u00e8ge, Belgium", "Springfield, ST 12345",
                                        "Lakeside, ST 34567"};
    QStringList out;
    for (int i = 0; i < 60; ++i)
        out << QStringLiteral("%1 %2 %3")
                   .arg(QString::fromUtf8(names[i % 6]), QString::fromUtf8(streets[i % 5]),
                        QString::fromUtf8(towns[i % 4]));
    return out;
}

void BM_QrEncode(benchmark::State &state)
{
    const QStringList texts = addresses();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeQrSymbol(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_QrBarcode(benchmark::State &state)
{
    const QStringList texts = addresses();
    const int32_t qr = barcodeSymbologyIndex(QStringLiteral("QR Code"));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeBarcode(qr, texts[i], false));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
} // namespace

BENCHMARK(BM_QrEncode);
BENCHMARK(BM_QrBarcode);
