// One whole filter pass over the full set, as the filter step runs it:
// LoadDraws and the prepared selection, the blocks of answers and the
// compaction of the kept combinations into the list, for NUMS with ten values
// selected, keeping and deleting, a delete that keeps ten million (one number
// deleted), SUMS and three shredding formulas, on one thread and split over
// two; each pass beside a copy of the full set's 56 MB timed right after it
// (CopyFloor.h).
#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchFullSet.h"
#include "CopyFloor.h"
#include "stats/StatDrawArray.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "workbench/FilterCore.h"

namespace {

using namespace zircon;

struct PassShape {
    const char* method;
    std::vector<uint16_t> values;
    const char* formula = nullptr;  // SHR1's, three digits
};

// Every other value of three digits, as a shredding filter selects them.
std::vector<uint16_t> everyOtherValue()
{
    std::vector<uint16_t> values;
    for (uint16_t v = 0; v < 1000; v += 2)
        values.push_back(v);
    return values;
}

// NUMS with ten numbers; one number, which a delete takes from 1,246,385
// combinations and leaves 10,424,128 kept; SUMS with the sums of a middle
// band.
const PassShape kNums10{"NUMS", {3, 9, 14, 15, 26, 33, 41, 52, 60, 67}};
const PassShape kNums1{"NUMS", {35}};
const PassShape kSums{"SUMS", {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,
                               167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180}};

// The shredding formulas the value cache helps least: one whose values no
// two runs share, and two of functions only the extended evaluation takes.
const PassShape kSeparate{"SHR1", everyOtherValue(), "n1/(n2+n5)+n3/(n4+n5)+p1"};
const PassShape kLogarithm{"SHR1", everyOtherValue(), "LN(n1*n2+t1)/(n3+n4+n5+p3)"};
const PassShape kSine{"SHR1", everyOtherValue(), "SIN(n1*n2*n3*n4)/(n5+p1)"};

void filterPass(benchmark::State& state, const PassShape& shape, bool deleteMode, FilterThreads threads)
{
    const TCombsArray& undo = bench::fullSet();
    // The list beside its undo copy, reserved once and touched before timing,
    // as the program holds it.
    std::vector<TComb> list(undo.size());
    TDrawsArray draws;
    TStatList registry(&draws);
    if (shape.formula != nullptr) {
        registry.Formula1 = QString::fromUtf8(shape.formula);
        registry.Formula1Digits = 3;
    }
    registry.RegisterAll();
    const std::unique_ptr<TCustomStat> stat = registry.CreateStat(registry.FindCode(QString::fromUtf8(shape.method)));
    TStatDrawArray selected;
    TStatDrawItem item;
    for (uint16_t v : shape.values) {
        item.Key = TStatKey::k1(v);
        selected.AddValue(item, false);
    }
    ValueFilterPass pass;
    pass.end = filterWindowEnd(0, 0);
    pass.deleteMode = deleteMode;
    pass.threads = threads;
    size_t calls = 0;
    pass.progress = [&calls](size_t, size_t) { return ++calls, true; };

    ValueFilterResult r;
    bench::FloorTimer timer(state);
    timer.start();
    for (auto _ : state) {
        timer.passStarts();
        r = applyValueFilter(undo.data(), undo.size(), list.data(), *stat, selected, pass);
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
        timer.passEnded();
    }
    timer.stop();
    if (!r.completed)
        state.SkipWithError("the pass did not complete");
    state.counters["kept"] = static_cast<double>(r.kept);
    state.counters["threads"] = r.threads;
    state.counters["reports"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::registerCopyFloor();
    const std::pair<const char*, const PassShape*> shapes[] = {
        {"NUMS10", &kNums10},      {"NUMS1", &kNums1},         {"SUMS", &kSums},
        {"SHRseparate", &kSeparate}, {"SHRlogarithm", &kLogarithm}, {"SHRsine", &kSine}};
    for (const auto& [name, shape] : shapes)
        for (const bool deleteMode : {false, true})
            for (const FilterThreads threads : {FilterThreads::Single, FilterThreads::Two}) {
                const std::string full = std::string("filterPass/") + name + (deleteMode ? "/delete" : "/keep")
                                         + (threads == FilterThreads::Single ? "/oneThread" : "/twoThreads");
                benchmark::RegisterBenchmark(full.c_str(),
                                             [shape, deleteMode, threads](benchmark::State& s) {
                                                 filterPass(s, *shape, deleteMode, threads);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
