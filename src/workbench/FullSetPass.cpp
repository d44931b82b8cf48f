/*
 * Streams the full set through a prepared filter one block at a time and hands each block's
 * surviving combinations to the sink as file text. The flush lambda is the only place that tests,
 * compacts, encodes, counts and reports progress. It runs whenever a block fills, and once more
 * for a last partial block unless the pass was stopped.
 */
#include "workbench/FullSetPass.h"

#include <memory>
#include <vector>

#include "core/Enumeration.h"
#include "stats/CombFilter.h"
#include "stats/TCustomStat.h"
#include "workbench/CombFile.h"

namespace zircon {
namespace {

// 64 K combinations: 320 KB of them, their answers and at most 1.3 MB of
// text, small beside the file and large enough that a write costs little.
constexpr size_t kBlock = 65536;
constexpr size_t kProgressSteps = 100;

}  // namespace

FullSetPassResult filterFullSetAsText(TCustomStat& stat, const TStatDrawArray& selection, const ValueFilterPass& pass,
                                      const CombTextSink& sink)
{
    stat.LoadDraws(-1, pass.end, pass.sorted);
    const std::unique_ptr<CombFilter> filter = stat.PrepareFilter(selection, pass.end, pass.sorted, pass.deleteMode);

    const size_t total = static_cast<size_t>(kFullSetSize);
    std::vector<TComb> block(kBlock);
    std::vector<uint8_t> matched(kBlock);
    std::vector<TComb> kept(kBlock);
    size_t filled = 0, done = 0, keptTotal = 0, lastStep = 0;
    bool stopped = false;
    // Returns false once the progress callback has asked to stop; forEachComb takes that as the
    // signal to end the enumeration.
    auto flush = [&] {
        filter->match(block.data(), filled, matched.data());
        size_t k = 0;
        for (size_t i = 0; i < filled; ++i) {
            // Branch-free compaction: every combination is copied to kept[k], but k advances only
            // when the match result differs from deleteMode. With deleteMode set, matched
            // combinations are overwritten by the next one, and unmatched ones stay.
            kept[k] = block[i];
            k += static_cast<size_t>((matched[i] != 0) != pass.deleteMode);
        }
        if (k > 0)
            sink(encodeCombsFile(kept.data(), k));
        keptTotal += k;
        done += filled;
        filled = 0;
        if (pass.progress) {
            // Progress is reported at most once per hundredth of the set. For example, with a
            // total of 1000 and done at 65536, the step is 6553, so the callback is not called
            // again until the step rises above that value.
            const size_t step = done * kProgressSteps / total;
            if (step > lastStep) {
                lastStep = step;
                stopped = !pass.progress(done, total);
            }
        }
        return !stopped;
    };
    forEachComb([&](const TComb& c) {
        block[filled++] = c;
        // Short-circuit: flush runs only when the block is full, and its result decides whether
        // the enumeration goes on.
        return filled < kBlock || flush();
    });
    if (!stopped && filled > 0)
        flush();
    // A stopped pass reports 0 kept, even though the sink may already have received pieces.
    if (stopped)
        return FullSetPassResult{0, false};
    return FullSetPassResult{keptTotal, true};
}

}  // namespace zircon
