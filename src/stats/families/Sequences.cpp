/*
 * Finds runs of consecutive numbers in a five-number combination and feeds three statistics: the
 * length of each run, the count of runs of two or more, and the longest run. Each combination is
 * reduced to a four-bit step pattern, where bit i is set when number i+1 follows number i by +1
 * (or by -1 with bothWays). sequenceRuns then turns that pattern into run lengths. Keys, matches
 * and graph values all take this path. Each PrepareFilter evaluates all 16 patterns once into a
 * table, which stepPatternFilter turns into a filter.
 */
#include "stats/families/Sequences.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/Tr.h"
#include "stats/DifferenceLanes.h"
#include "stats/RunStateFilter.h"

namespace zircon {
namespace {

constexpr int kStepCount = kMainCount - 1;
// There is one pattern per subset of steps, 16 with four steps, and this count sizes every
// byPattern table.
constexpr uint32_t kStepPatterns = 1u << kStepCount;

constexpr bool continuesRun(int before, int next, bool bothWays)
{
    return next == before + 1 || (bothWays && next == before - 1);
}

// Numbers are taken in the order given, not sorted. For example, 3,4,5,9,10 sets bits 0, 1 and 3,
// giving steps 0b1011; the pair 5,4 sets a bit only with bothWays.
constexpr uint32_t stepsOf(const uint8_t* nums, bool bothWays)
{
    uint32_t steps = 0;
    for (int i = 0; i < kStepCount; ++i)
        if (continuesRun(nums[i], nums[i + 1], bothWays))
            steps |= 1u << i;
    return steps;
}

// Counts runs of at least minLength numbers. A lone number is a run of length 1, so with minLength
// 2 the pattern 0 gives 0 and 0b1011 gives 2.
int runCountOf(uint32_t steps, int minLength)
{
    int lengths[kMainCount];
    const int runs = sequenceRuns(steps, lengths);
    return static_cast<int>(std::count_if(lengths, lengths + runs, [minLength](int l) { return l >= minLength; }));
}

// There is always at least one run, so max_element never gets an empty range; 0b1011 gives 3.
int longestRunOf(uint32_t steps)
{
    int lengths[kMainCount];
    const int runs = sequenceRuns(steps, lengths);
    return *std::max_element(lengths, lengths + runs);
}

// Run lengths and counts never exceed 5, so the selection tables stop there.
constexpr size_t kRunValues = kMainCount + 1;

// The answer for each of the 16 step patterns, turned into a filter. The
// first three steps are settled once per run; the last is a step of +1 only
// for the fifth number right after the fourth, so a run's answers by the
// fifth number's distance from the fourth are one value at distance 1 and
// another everywhere else. A fifth number below the fourth, or past the
// answers' width above it, takes the plain pattern.
std::unique_ptr<CombFilter> stepPatternFilter(const std::array<uint8_t, kStepPatterns>& byPattern)
{
    constexpr uint32_t kLastStep = 1u << (kStepCount - 1);
    std::unique_ptr<CombFilter> byRuns = makeRunAnswersCombFilter(
        [byPattern](const uint8_t* n) {
            // Masking with kLastStep - 1 keeps only the first three steps. head then picks the
            // pattern with the last step off, and head | kLastStep the one with it on.
            const uint32_t head = stepsOf(n, false) & (kLastStep - 1);
            RunAnswers answers = RunAnswers::all(byPattern[head] != 0);
            answers.set(1, byPattern[head | kLastStep] != 0);
            return answers;
        },
        [](const uint8_t* n) { return static_cast<unsigned>(n[4] - n[3]); },
        [byPattern](const uint8_t* n) { return byPattern[stepsOf(n, false)] != 0; },
        RunIndex::RisesWithFifth);
    DifferenceLanes lanes;
    lanes.rule = DifferenceRule::StepPattern;
    std::copy(byPattern.begin(), byPattern.end(), lanes.answer.begin());
    return makeDifferenceLaneFilter(lanes, std::move(byRuns));
}

}  // namespace

uint32_t sequenceSteps(const uint8_t* nums, bool bothWays)
{
    return stepsOf(nums, bothWays);
}

// Each clear bit closes the current run and opens a new one of length 1, and each set bit
// lengthens the current run. Four steps can break at most four times, so the count is 1..5 and
// fits in lengths. Example: 0b1011 gives lengths 3 and 2, count 2.
int sequenceRuns(uint32_t steps, int (&lengths)[kMainCount])
{
    int runs = 0;
    lengths[0] = 1;
    for (int i = 0; i < kStepCount; ++i) {
        if (steps & (1u << i)) {
            ++lengths[runs];
        } else {
            lengths[++runs] = 1;
        }
    }
    return runs + 1;
}

// ---------------------------------------------------------------- SEQL

const StatClassInfo TstSequenceLen::Class = statClass<TstSequenceLen>(StatClassInfo{
    .className = "TstSequenceLen",
    .codeFormat = "SEQL",
    .titleFormat = ZT("Длина последовательности в тираже"),
    .group = 6,
    .flags = kFlagSorted | kFlagNorm,
});

void TstSequenceLen::BeginStat(int end, TStatDrawArray& items)
{
    TCustomNumbersStat::BeginStat(end, items);
    // Seeds keys 1 through kMainCount, which covers every length a run can have.
    preseedK1(items, 1, kMainCount);
}

void TstSequenceLen::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    int lengths[kMainCount];
    const int runs = sequenceRuns(sequenceSteps(nums, false), lengths);
    // Adds one key per run, lone numbers included, so one combination can add several keys:
    // 3,4,5,9,10 adds 3 and 2.
    for (int r = 0; r < runs; ++r)
        keys.addK1(lengths[r]);
}

bool TstSequenceLen::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    int lengths[kMainCount];
    const int runs = sequenceRuns(sequenceSteps(comb.n.data(), false), lengths);
    for (int r = 0; r < runs; ++r)
        if (MatchK(selected, 1, lengths[r]))
            return true;
    return false;
}

std::unique_ptr<CombFilter> TstSequenceLen::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                          bool)
{
    LoadDraws(-1, end, sorted);
    const auto byLength = selectedK1Table<kRunValues>(selected);
    std::array<uint8_t, kStepPatterns> byPattern{};
    for (uint32_t steps = 0; steps < kStepPatterns; ++steps) {
        int lengths[kMainCount];
        const int runs = sequenceRuns(steps, lengths);
        // ORing the per-length answers mirrors CombMatches: a pattern passes when any one of its
        // runs has a selected length.
        for (int r = 0; r < runs; ++r)
            byPattern[steps] |= byLength[static_cast<size_t>(lengths[r])];
    }
    return stepPatternFilter(byPattern);
}

// ---------------------------------------------------------------- SEQS

const StatClassInfo TstSequenceCnt::Class = statClass<TstSequenceCnt>(StatClassInfo{
    .className = "TstSequenceCnt",
    .codeFormat = "SEQS",
    .titleFormat = ZT("Количество последовательностей в тираже"),
    .group = 6,
    .flags = kFlagSorted | kFlagNorm,
});

void TstSequenceCnt::BeginStat(int end, TStatDrawArray& items)
{
    TCustomGraphStat::BeginStat(end, items);
    // Five numbers hold at most two runs of two or more (2+3 or 2+2+1), so keys 0..2 cover every
    // count.
    preseedK1(items, 0, 2);
}

void TstSequenceCnt::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    keys.addK1(runCountOf(sequenceSteps(nums, false), 2));
}

bool TstSequenceCnt::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchK(selected, 1, runCountOf(sequenceSteps(comb.n.data(), false), 2));
}

int32_t TstSequenceCnt::CombGraphValue(const uint8_t* nums, int, int, bool)
{
    // Graph values count runs in both directions, while keys and matches count ascending steps
    // only.
    return runCountOf(sequenceSteps(nums, true), 2);
}

std::unique_ptr<CombFilter> TstSequenceCnt::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                                          bool)
{
    LoadDraws(-1, end, sorted);
    const auto byCount = selectedK1Table<kRunValues>(selected);
    std::array<uint8_t, kStepPatterns> byPattern{};
    for (uint32_t steps = 0; steps < kStepPatterns; ++steps)
        byPattern[steps] = byCount[static_cast<size_t>(runCountOf(steps, 2))];
    return stepPatternFilter(byPattern);
}

// ---------------------------------------------------------------- LENS

const StatClassInfo TstSequenceLenMax::Class = statClass<TstSequenceLenMax>(StatClassInfo{
    .className = "TstSequenceLenMax",
    .codeFormat = "LENS",
    .titleFormat = ZT("Макс. длина последовательности в тираже"),
    .group = 6,
    .flags = kFlagSorted | kFlagNorm,
});

void TstSequenceLenMax::BeginStat(int end, TStatDrawArray& items)
{
    TCustomGraphStat::BeginStat(end, items);
    preseedK1(items, 1, kMainCount);
}

void TstSequenceLenMax::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    keys.addK1(longestRunOf(sequenceSteps(nums, false)));
}

bool TstSequenceLenMax::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchK(selected, 1, longestRunOf(sequenceSteps(comb.n.data(), false)));
}

int32_t TstSequenceLenMax::CombGraphValue(const uint8_t* nums, int, int, bool)
{
    return longestRunOf(sequenceSteps(nums, true));
}

std::unique_ptr<CombFilter> TstSequenceLenMax::PrepareFilter(const TStatDrawArray& selected, int end,
                                                             bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    const auto byLength = selectedK1Table<kRunValues>(selected);
    std::array<uint8_t, kStepPatterns> byPattern{};
    for (uint32_t steps = 0; steps < kStepPatterns; ++steps)
        byPattern[steps] = byLength[static_cast<size_t>(longestRunOf(steps))];
    return stepPatternFilter(byPattern);
}

}  // namespace zircon
