// View Data over a large data table: opening the dialog (the table copied, the list laid
// out and painted) and scrolling its list from top to bottom. The goal for 100,000 records
// of 10 columns is an opening under half a second.
#include "data/ui/CDataEntryDlg.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
const DataTable &bigTable()
{
    static const DataTable table = [] {
        DataTable t;
        t.columnCount = 10;
        QStringList names;
        for (int c = 0; c < t.columnCount; ++c)
            names << QStringLiteral("Column %1").arg(c + 1);
        t.rows.push_back(names);
        for (int r = 1; r <= 100000; ++r) {
            QStringList row;
            for (int c = 0; c < t.columnCount; ++c)
                row << QStringLiteral("value %1 of record %2").arg(c).arg(r);
            t.rows.push_back(row);
        }
        return t;
    }();
    return table;
}

// Lays out and paints whatever is pending.
void settle(QWidget &w)
{
    QApplication::processEvents();
    w.repaint();
}
} // namespace

static void BM_DataEntryOpen100k(benchmark::State &state)
{
    const DataTable &table = bigTable();
    for (auto _ : state) {
        CDataEntryDlg dialog(table); // the dialog edits a copy, as View Data gives it
        dialog.show();
        settle(dialog);
        benchmark::DoNotOptimize(dialog.recordList()->model()->rowCount());
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataEntryOpen100k)->Unit(benchmark::kMillisecond);

// One page scrolled per step, 20 steps spread over the whole list.
static void BM_DataEntryScroll100k(benchmark::State &state)
{
    CDataEntryDlg dialog(bigTable());
    dialog.show();
    settle(dialog);
    QScrollBar *bar = dialog.recordList()->verticalScrollBar();
    for (auto _ : state) {
        for (int step = 0; step <= 20; ++step) {
            bar->setValue(bar->maximum() / 20 * step);
            dialog.recordList()->viewport()->repaint();
        }
    }
}
BENCHMARK(BM_DataEntryScroll100k)->Unit(benchmark::kMillisecond);
