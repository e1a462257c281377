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
    static const char *const names[] = {"Jane Sample",         "Zo\u00eb Dummyworth",
                                        "Lukas M\u00fcller",   "Ren\u00e9e Placeholder",
                                        "Christopher Example", "Ana Mu\u00f1oz"};
    static const char *const streets[] = {"7317 Birch Boulevard", "Bahnhofstra\u00dfe 12", "42 Oak Grove",
                                          "Rue de la Paix 3", "1600 Hill Road"};
    static const char *const towns[] = {"Westminster, State 90683", "Li\u00e8ge 4000", "Springfield, ST 12345",
                                        "K\u00f6ln 50667"};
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
