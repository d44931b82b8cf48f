// The shredding methods over the full set, beside a 56 MB copy in the same
// run: one filter pass evaluating the formula in extended precision per
// combination (the reference), the same with the double path, the passes
// over blocks (with and without the values kept for the pass), the pass that
// reads the value column, building the column (one core, all cores), reading
// it back from its file, and the prefetch file made from the column against
// the walk over the full set. One core unless the name says otherwise.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BenchFullSet.h"
#include "CopyFloor.h"
#include "core/AtomicFile.h"
#include "stats/Prefetch.h"
#include "stats/ShreddingFormula.h"
#include "stats/ShreddingValueCache.h"
#include "stats/TStatList.h"
#include "stats/families/Shredding.h"
#include "stats/families/ShreddingColumn.h"

namespace {

using namespace zircon;
using namespace zircon::bench;

struct BenchFormula {
    const char* name;
    const char* text;
    int digits;
};

// The three default formulas, three over the earlier draws (two of them
// reading n5 beside the first numbers), one of five digits, one whose
// whole parts are n1..n4 themselves (no two runs share its values, so the
// pass keeps none), and three of functions only the extended evaluation
// takes.
const BenchFormula kFormulas[] = {
    {"default1", "(n1+n2+n3)/(n4+n5)", 2},
    {"default2", "(n4+n5)/(n1+n2+n3)", 2},
    {"default3", "(n1+n2)/(n3+n4+n5)", 2},
    {"previous", "(n1*n2+p2+t3)/(n4+p5+1)", 3},
    {"previousfifth", "n1/(n2-n1-1)+p1/(t1-n5)", 3},
    {"previousfifthsum", "(n1*n2+p2+t3)/(n4+n5+p5+1)", 3},
    {"fivedigits", "(n1+n2+n3)/(n4+n5)", 5},
    {"separate", "n1/(n2+n5)+n3/(n4+n5)+p1", 3},
    {"root", "SQRT(n1+n2+p1)/(n3+n4+n5)", 3},
    {"logarithm", "LN(n1*n2+t1)/(n3+n4+n5+p3)", 3},
    {"sine", "SIN(n1*n2*n3*n4)/(n5+p1)", 3},
};

constexpr std::array<uint8_t, 5> kPrevious = {5, 12, 33, 45, 69};
constexpr std::array<uint8_t, 5> kBeforePrevious = {7, 8, 9, 10, 11};

// Half of the values a formula can give, as a filter selects them.
std::vector<uint64_t> halfTheValues(int digits)
{
    int32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    std::vector<uint64_t> bits(static_cast<size_t>(scale + 63) / 64, 0);
    for (int32_t v = 0; v < scale; v += 2)
        bits[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63);
    return bits;
}

template <bool Extended>
void evaluatedPass(benchmark::State& state, const BenchFormula& bf)
{
    const ShreddingFormula formula(QString::fromUtf8(bf.text), bf.digits);
    const std::vector<uint64_t> bits = halfTheValues(bf.digits);
    const TCombsArray& full = fullSet();
    std::vector<uint8_t> matched(full.size());
    for (auto _ : state) {
        for (size_t i = 0; i < full.size(); ++i) {
            const uint8_t* n = full[i].n.data();
            const auto v = static_cast<uint32_t>(Extended ? formula.extendedValue(n, kPrevious.data(), kBeforePrevious.data())
                                                          : formula.value(n, kPrevious.data(), kBeforePrevious.data()));
            matched[i] = static_cast<uint8_t>(bits[v >> 6] >> (v & 63) & 1);
        }
        benchmark::DoNotOptimize(matched.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

// The pass of a filter over earlier draws: the formula run over blocks of
// the full set at once, as the filter core hands them over. Cached, through
// the values kept for the pass as the filter keeps them (a fresh cache each
// pass); otherwise through ShreddingFormula::values alone.
template <bool Cached>
void blockPass(benchmark::State& state, const BenchFormula& bf)
{
    const ShreddingFormula formula(QString::fromUtf8(bf.text), bf.digits);
    const std::vector<uint64_t> bits = halfTheValues(bf.digits);
    const TCombsArray& full = fullSet();
    std::vector<uint8_t> matched(full.size());
    std::vector<int32_t> values(kBlockSize);
    FloorTimer timer(state);
    timer.start();
    for (auto _ : state) {
        timer.passStarts();
        const ShreddingValueCache cache(formula, kPrevious.data(), kBeforePrevious.data(), bits);
        for (size_t from = 0; from < full.size(); from += kBlockSize) {
            const size_t n = std::min(kBlockSize, full.size() - from);
            if (Cached) {
                cache.answers(full.data() + from, n, matched.data() + from);
                continue;
            }
            formula.values(full.data() + from, n, kPrevious.data(), kBeforePrevious.data(), values.data());
            for (size_t i = 0; i < n; ++i) {
                const auto v = static_cast<uint32_t>(values[i]);
                matched[from + i] = static_cast<uint8_t>(bits[v >> 6] >> (v & 63) & 1);
            }
        }
        benchmark::DoNotOptimize(matched.data());
        benchmark::ClobberMemory();
        timer.passEnded();
    }
    timer.stop();
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

TStatList& shreddingList(const BenchFormula& bf)
{
    static TStatList list;
    list.setRegistrationTable({&TstShreddingStat::Class});
    list.Formula1 = QString::fromUtf8(bf.text);
    list.Formula1Digits = static_cast<uint8_t>(bf.digits);
    list.RegisterAll();
    return list;
}

// The filter pass of SHR1 with its column in memory (built before the
// timing starts).
void columnPass(benchmark::State& state, const BenchFormula& bf)
{
    TStatList& list = shreddingList(bf);
    const std::unique_ptr<TCustomStat> stat = list.CreateStat(list.FindCode(QStringLiteral("SHR1")));
    TStatDrawArray selected;
    TStatDrawItem item;
    item.Count = 1;
    for (int32_t v = 0; v < 100000; v += 2) {
        item.Key = shreddingKey(v);
        selected.AddValue(item, false);
        if (bf.digits == 2 && v >= 98)
            break;
    }
    std::vector<uint8_t> matched;
    stat->PrepareFilter(selected, -1, true, false);
    for (auto _ : state) {
        stat->LoadDraws(-1, -1, true);
        const std::unique_ptr<CombFilter> filter = stat->PrepareFilter(selected, -1, true, false);
        matchFullSet(*filter, matched);
        benchmark::DoNotOptimize(matched.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

void columnBuild(benchmark::State& state, const BenchFormula& bf, int threads)
{
    const ShreddingFormula formula(QString::fromUtf8(bf.text), bf.digits);
    for (auto _ : state) {
        const std::shared_ptr<const ShreddingColumn> column = ShreddingColumn::build(formula, threads);
        benchmark::DoNotOptimize(column->data());
    }
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

// Reading the column file back: the file read, the checks and the copy.
void columnRead(benchmark::State& state, const BenchFormula& bf)
{
    const ShreddingFormula formula(QString::fromUtf8(bf.text), bf.digits);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("column.dfv"));
    writeFileAtomically(path, ShreddingColumn::build(formula, 0)->encode());
    for (auto _ : state) {
        const std::shared_ptr<const ShreddingColumn> column =
            ShreddingColumn::decode(readWholeFile(path), formula.text(), formula.digits());
        benchmark::DoNotOptimize(column.get());
    }
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

// The prefetch file as the settings dialog rebuilds it: from the column
// (built on the way and written beside), against the walk that counts the
// values combination by combination.
void prefetchFile(benchmark::State& state, const BenchFormula& bf, bool fromColumn, int threads)
{
    TStatList& list = shreddingList(bf);
    const int method = list.FindCode(QStringLiteral("SHR1"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zircon_5x69_SHR1.dfc"));
    for (auto _ : state) {
        ShreddingColumns::instance().clearMemory();
        const std::optional<PrefetchSource> source = fromColumn ? createPrefetchFile(list, method, path, {}, threads)
                                                                : buildPrefetch(list, method, {}, threads);
        benchmark::DoNotOptimize(source->records.size());
    }
    ShreddingColumns::instance().setFile(1, QString());
    ShreddingColumns::instance().clearMemory();
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerCopyFloor();
    for (const BenchFormula& bf : kFormulas) {
        const std::string name = bf.name;
        auto add = [](const std::string& n, auto f) {
            benchmark::RegisterBenchmark(n.c_str(), f)->Unit(benchmark::kMillisecond)->UseRealTime();
        };
        add("Shredding/ExtendedPass/" + name, [&bf](benchmark::State& s) { evaluatedPass<true>(s, bf); });
        add("Shredding/DoublePass/" + name, [&bf](benchmark::State& s) { evaluatedPass<false>(s, bf); });
        add("Shredding/BlockPass/" + name, [&bf](benchmark::State& s) { blockPass<false>(s, bf); });
        add("Shredding/CachedPass/" + name, [&bf](benchmark::State& s) { blockPass<true>(s, bf); });
        if (!ShreddingFormula(QString::fromUtf8(bf.text), bf.digits).usesPreviousDraws()) {
            add("Shredding/ColumnPass/" + name, [&bf](benchmark::State& s) { columnPass(s, bf); });
            add("Shredding/ColumnBuild/" + name + "/1thread", [&bf](benchmark::State& s) { columnBuild(s, bf, 1); });
            add("Shredding/ColumnBuild/" + name + "/allcores", [&bf](benchmark::State& s) { columnBuild(s, bf, 0); });
            add("Shredding/ColumnRead/" + name, [&bf](benchmark::State& s) { columnRead(s, bf); });
            add("Shredding/PrefetchWalk/" + name + "/1thread",
                [&bf](benchmark::State& s) { prefetchFile(s, bf, false, 1); });
            add("Shredding/PrefetchFromColumn/" + name + "/1thread",
                [&bf](benchmark::State& s) { prefetchFile(s, bf, true, 1); });
        }
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
