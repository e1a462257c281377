#include "setup/StockCatalogue.h"
#include "setup/StockFinder.h"
#include "setup/StockLibrary.h"
#include "setup/ui/CNewCardWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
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

// Finding stock among the labels of the whole catalogue, as each key typed in the search field
// does: a text of two words that most rows partly match, over every row.
static void BM_FindStock(benchmark::State &state)
{
    const StockCatalogue &catalogue = StockCatalogue::shared();
    const StockFinder finder(catalogue.forKind(0), 0);
    size_t found = 0;
    for (auto _ : state) {
        found = finder.find({QStringLiteral("avery label"), StockFinder::Paper::All, StockFinder::Shape::All}).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(catalogue.forKind(0).size());
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindStock)->Unit(benchmark::kMicrosecond);

// A key typed in the dialog's search field, the list refilled: from one row found to all of
// them and back (clearing the field is the slowest, every row is listed again).
static void BM_TypeInStockSearch(benchmark::State &state)
{
    CNewCardWizard wizard(StockCatalogue::shared());
    wizard.keepSizeCheck()->setChecked(false);
    bool all = false;
    for (auto _ : state) {
        wizard.stockSearchEdit()->setText(all ? QString() : QStringLiteral("L7160"));
        all = !all;
        benchmark::DoNotOptimize(wizard.stockCombo()->count());
    }
}
BENCHMARK(BM_TypeInStockSearch)->Unit(benchmark::kMillisecond);
