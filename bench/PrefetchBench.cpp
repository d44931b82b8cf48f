// Building a prefetch file's counts over the full set of 11,238,513
// combinations: a per-number method on one core and on all cores, a sum
// method, and every registered method with a norm.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "CopyFloor.h"
#include "core/Lottery.h"
#include "stats/Prefetch.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace {

using namespace zircon;

// Value = each of the five numbers: the shape of NUMS.
class BenchEachNumber : public TCustomValuesStat {
public:
    // Descriptor passed to ownList's registration table; its kFlagNorm flag is what
    // registeredList's HasNorm check looks for.
    static const StatClassInfo Class;
    using TCustomValuesStat::TCustomValuesStat;
    // Adds one K1 key per main number, kMainCount of them in all; the combination 3,10,20,40,65
    // gives the keys 3, 10, 20, 40 and 65.
    void CombKeys(const uint8_t* nums, KeyList& keys) const override
    {
        for (int i = 0; i < kMainCount; ++i)
            keys.addK1(nums[i]);
    }
    // Always returns false, since these benchmarks only build prefetch counts and never run a
    // filter pass.
    bool CombMatches(const TComb&, const TStatDrawArray&, int, bool, bool) override { return false; }
};

// The same values through AddCombValues, the path of a method that does not
// state its values in CombKeys.
class BenchEachNumberByComb : public BenchEachNumber {
public:
    static const StatClassInfo Class;
    using BenchEachNumber::BenchEachNumber;
    // Returning false is the only difference from BenchEachNumber, so any gap between its timings
    // and BenchEachNumber's comes from that path alone.
    bool prefetchByKeys() const override { return false; }
};

// A value beyond K1 (both K1 and K2 set), counted in the hashed table.
class BenchPairKey : public BenchEachNumber {
public:
    static const StatClassInfo Class;
    using BenchEachNumber::BenchEachNumber;
    void CombKeys(const uint8_t* nums, KeyList& keys) const override
    {
        // One key per combination, made from the first and last numbers with the other two slots
        // zero: 3,10,20,40,65 gives k4(3, 65, 0, 0).
        keys.add(TStatKey::k4(nums[0], nums[4], 0, 0));
    }
};

const StatClassInfo BenchEachNumber::Class = statClass<BenchEachNumber>(
    StatClassInfo{.className = "BenchEachNumber", .codeFormat = "BNUM", .titleFormat = "each number",
                  .flags = kFlagNorm});
const StatClassInfo BenchEachNumberByComb::Class = statClass<BenchEachNumberByComb>(
    StatClassInfo{.className = "BenchEachNumberByComb", .codeFormat = "BNUMC", .titleFormat = "each number",
                  .flags = kFlagNorm});
const StatClassInfo BenchPairKey::Class = statClass<BenchPairKey>(
    StatClassInfo{.className = "BenchPairKey", .codeFormat = "BPAIR", .titleFormat = "first and last",
                  .flags = kFlagNorm});

TStatList& ownList()
{
    // The lambda runs once, on the first call, so registering the three bench methods is never
    // part of a timed iteration; every later call returns the same list.
    static TStatList list = [] {
        TStatList l;
        l.setRegistrationTable({&BenchEachNumber::Class, &BenchEachNumberByComb::Class, &BenchPairKey::Class});
        l.RegisterAll();
        return l;
    }();
    return list;
}

TStatList& registeredList()
{
    static TStatList list;
    // The comma expression runs RegisterAll exactly once, when the static is first initialised, so
    // the list then holds every registered method; the cast only silences the unused-variable
    // warning.
    static const bool registered = (list.RegisterAll(), true);
    (void)registered;
    return list;
}

// Each iteration builds the prefetch from nothing with an empty third argument; items are
// iterations times kFullSetSize, so the reported rate is in combinations per second.
void buildBench(benchmark::State& state, const TStatList& list, int method, int threads)
{
    for (auto _ : state) {
        std::optional<PrefetchSource> src = buildPrefetch(list, method, {}, threads);
        benchmark::DoNotOptimize(src->records.size());
    }
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    zircon::bench::registerCopyFloor();
    for (int m = 0; m < ownList().Count(); ++m) {
        const std::string code = ownList().ItemCode(m).toStdString();
        // Threads 1 gives the one-core run and 0 the run named allcores; the lambda captures m and
        // threads by value and looks the list up again when the benchmark runs.
        for (int threads : {1, 0}) {
            const std::string name = "Prefetch/" + code + (threads == 1 ? "/1thread" : "/allcores");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [m, threads](benchmark::State& s) { buildBench(s, ownList(), m, threads); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // Only methods with a norm get a benchmark, each on one thread.
    for (int m = 0; m < registeredList().Count(); ++m) {
        if (!registeredList().HasNorm(m))
            continue;
        const std::string code = registeredList().ItemCode(m).toStdString();
        benchmark::RegisterBenchmark(("Registered/" + code + "/1thread").c_str(),
                                     [m](benchmark::State& s) { buildBench(s, registeredList(), m, 1); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
