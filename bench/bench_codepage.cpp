#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

// Text of every element passes through this on reading and writing.
static void BM_Cp1252RoundTrip(benchmark::State &state)
{
    QByteArray bytes(int(state.range(0)), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(32 + i % 200);
    for (auto _ : state) {
        const QString s = CodePage::fromCp1252(bytes);
        benchmark::DoNotOptimize(CodePage::toCp1252(s));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Cp1252RoundTrip)->Arg(64)->Arg(1 << 20);
