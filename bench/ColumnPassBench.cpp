// Repeated passes over the full set through a value column, as a script
// test runs them, beside the 56 MB copy measured in the same run: a whole
// filter pass (lookup and compaction into the list) and the position-set
// answers the script engine keeps, for a one-byte column (EVEN) and a
// two-byte one (SUMS). The column is built once, before the timing; its
// build is timed apart.
//
//   ColumnPassBench --benchmark_filter=Column
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "BenchArchive.h"
#include "BenchFullSet.h"
#include "CopyFloor.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "stats/ValueColumn.h"
#include "workbench/FilterCore.h"

namespace {

using namespace zircon;
using namespace zircon::bench;

TStatList& registry()
{
    // One registry over the shipped archive, shared by every benchmark. The comma expression runs
    // RegisterAll once, on the first call, while the function-local static is initialised.
    static TStatList list(&archive());
    static const bool registered = (list.RegisterAll(), true);
    (void)registered;
    return list;
}

// A method ready for a pass: its stat, its value column over the full set and the selected values.
struct Method {
    std::unique_ptr<TCustomStat> stat;
    std::unique_ptr<ValueColumn> column;
    TStatDrawArray selected;
};

// Builds everything before timing: the stat found by its code, the column over the whole full set,
// and a selection with one single-value key per listed value. The column can be null, and callers
// check for that.
Method method(const char* code, std::initializer_list<uint16_t> values)
{
    Method m;
    m.stat = registry().CreateStat(registry().FindCode(QString::fromLatin1(code)));
    m.column = ValueColumn::build(*m.stat, fullSet().data(), fullSet().size());
    TStatDrawItem item;
    for (uint16_t v : values) {
        item.Key = TStatKey::k1(v);
        m.selected.AddValue(item, false);
    }
    return m;
}

void columnPass(benchmark::State& state, const char* code, std::initializer_list<uint16_t> values, bool column)
{
    const Method m = method(code, values);
    if (!m.column) {
        state.SkipWithError("no column");
        return;
    }
    const TCombsArray& full = fullSet();
    // The output list is sized to the full set and written through once, so its pages are touched
    // before timing, as the program holds it.
    std::vector<TComb> list(full.size());
    std::fill(list.begin(), list.end(), TComb{});
    ValueFilterPass pass;
    // The window ends at the archive's last draw.
    pass.end = static_cast<int>(archive().size()) - 1;
    pass.threads = FilterThreads::Single;
    // With the flag off, the pass gets no column and takes the path without it; these are the
    // benchmarks named "prepared". The column is still built and checked, so both variants run
    // with the same selection.
    pass.column = column ? m.column.get() : nullptr;
    ValueFilterResult r;
    // There are no passStarts or passEnded calls here, so "ms" is the whole loop's time divided by
    // the iterations and no "x_beside" is set.
    FloorTimer timer(state);
    timer.start();
    for (auto _ : state) {
        r = applyValueFilter(full.data(), full.size(), list.data(), *m.stat, m.selected, pass);
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
    timer.stop();
    state.counters["kept"] = static_cast<double>(r.kept);
    state.counters["width"] = m.column->width();
}

// The answers as one bit per position, as the script engine keeps them.
void columnBits(benchmark::State& state, const char* code, std::initializer_list<uint16_t> values)
{
    const Method m = method(code, values);
    if (!m.column) {
        state.SkipWithError("no column");
        return;
    }
    // The per-position answers are computed once, outside the timing; only packing them into bit
    // words is measured.
    const std::vector<uint8_t> answers = m.column->answers(*m.stat, m.selected, 0, false, false);
    // One word per 64 positions, plus one. The loop fills words 0 to size/64 − 1, which are whole
    // groups of 64 positions, and the last word stays zero.
    std::vector<uint64_t> bits(fullSet().size() / 64 + 1, 0);
    FloorTimer timer(state);
    timer.start();
    for (auto _ : state) {
        for (size_t w = 0; w + 1 < bits.size(); ++w)
            bits[w] = m.column->matchWord(answers.data(), w * 64);
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
    timer.stop();
}

void columnBuild(benchmark::State& state, const char* code)
{
    const std::unique_ptr<TCustomStat> stat = registry().CreateStat(registry().FindCode(QString::fromLatin1(code)));
    size_t distinct = 0;
    FloorTimer timer(state);
    timer.start();
    for (auto _ : state) {
        // Each iteration builds a new column and frees it at the end of the iteration, so
        // allocation is part of the time.
        const std::unique_ptr<ValueColumn> column = ValueColumn::build(*stat, fullSet().data(), fullSet().size());
        // A null column counts as zero distinct values.
        distinct = column ? column->distinct() : 0;
    }
    timer.stop();
    state.counters["distinct"] = static_cast<double>(distinct);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    (void)fullSet();
    benchmark::RegisterBenchmark("ColumnPass/EVEN/column", [](benchmark::State& s) { columnPass(s, "EVEN", {2, 3}, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnPass/EVEN/prepared", [](benchmark::State& s) { columnPass(s, "EVEN", {2, 3}, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnPass/SUMS/column", [](benchmark::State& s) { columnPass(s, "SUMS", {175, 176, 180}, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnPass/SUMS/prepared", [](benchmark::State& s) { columnPass(s, "SUMS", {175, 176, 180}, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnBits/EVEN", [](benchmark::State& s) { columnBits(s, "EVEN", {2, 3}); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnBits/SUMS", [](benchmark::State& s) { columnBits(s, "SUMS", {175, 176, 180}); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnBuild/EVEN", [](benchmark::State& s) { columnBuild(s, "EVEN"); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColumnBuild/SUMS", [](benchmark::State& s) { columnBuild(s, "SUMS"); })
        ->Unit(benchmark::kMillisecond);
    // Any flags left after Initialize has taken its own are reported, and the program exits with
    // 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
