#include "setup/StockCatalogue.h"
#include "setup/StockLibrary.h"
#include "setup/ui/CNewCardWizard.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

// Reading the installed label template library: the first New Publication Options dialog of a
// run waits for it, so it has to stay well under half a second.
static void BM_ReadStockLibrary(benchmark::State &state)
{
    if (!QFileInfo(StockLibrary::kDefaultFolder).isDir()) {
        state.SkipWithError("glabels-data is not installed");
        return;
    }
    size_t products = 0;
    for (auto _ : state) {
        const std::vector<StockLibrary::Product> read = StockLibrary::read(StockLibrary::kDefaultFolder);
        products = read.size();
        benchmark::DoNotOptimize(products);
    }
    state.counters["products"] = double(products);
}
BENCHMARK(BM_ReadStockLibrary)->Unit(benchmark::kMillisecond);

// Opening New Publication Options with the whole catalogue (library products included) in
// its stock list, as the first New of a run does after the library was read.
static void BM_OpenNewPublicationDialog(benchmark::State &state)
{
    const StockCatalogue &catalogue = StockCatalogue::shared();
    for (auto _ : state) {
        CNewCardWizard wizard(catalogue);
        benchmark::DoNotOptimize(&wizard);
    }
}
BENCHMARK(BM_OpenNewPublicationDialog)->Unit(benchmark::kMillisecond);
