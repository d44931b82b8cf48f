#pragma once
// A wheel made on this computer: the covering design C(N, 5, t), a list of
// 5-combinations of the indexes 1..N such that every t of the N numbers lie
// together in at least one of them. Played with any N chosen numbers it
// guarantees t right among the five drawn whenever t drawn numbers are among
// the chosen ones, and it needs no catalogue at all.
//
// The builder is a greedy construction (each new block starts at the first
// t-set still uncovered and takes the points that cover the most uncovered
// t-sets) followed by a local search that drops a block and repairs the
// holes by moving single points (simulated annealing on the count of
// uncovered t-sets), keeping the smallest complete covering it has seen.
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "systems/SystemRecord.h"

namespace zircon {

inline constexpr int kWheelBlock = kSystemLength;
inline constexpr int kWheelMinNumbers = 6;
inline constexpr int kWheelMaxNumbers = 69;
inline constexpr int kWheelMinGuarantee = 2;
inline constexpr int kWheelMaxGuarantee = 4;

// One block: five 1-based indexes, ascending.
using WheelBlock = std::array<int, kWheelBlock>;

struct WheelRequest {
    int numbers = 0;          // N, 6..69
    int guarantee = 3;        // t, 2..4
    double seconds = 2.0;     // wall-clock budget of the local search
    // The local search's step budget. The result for one seed is the same on
    // every computer whenever this budget, not the clock, ends the search;
    // 0 leaves only the clock.
    uint64_t maxSteps = 0;
    uint64_t seed = 1;
};

struct Wheel {
    int numbers = 0;
    int guarantee = 0;
    std::vector<WheelBlock> blocks;
    long long bound = 0;      // the Schönheim lower bound for this N and t
    int greedySize = 0;       // the size before the local search
    uint64_t steps = 0;       // local-search steps taken
};

// L(v, k, t) = ceil(v / k * L(v - 1, k - 1, t - 1)) with L(v, k, 0) = 1:
// no covering C(v, k, t) has fewer blocks.
long long schoenheimBound(int v, int k, int t);

// True when every t-subset of 1..v lies in one of the blocks (and every
// block holds five distinct indexes of 1..v): the t-subsets are marked in a
// bitmask over all of them. The first t-subset not covered goes to
// `missing` (1-based, ascending) when given.
bool wheelCovers(int v, int t, const std::vector<WheelBlock>& blocks, std::vector<int>* missing = nullptr);

// Builds a covering; `cancel` (when given) ends the local search early, the
// best complete covering found so far is returned. The result always
// covers. Throws zircon::Error for N or t out of range.
Wheel buildWheel(const WheelRequest& request, const std::atomic<bool>* cancel = nullptr);

// The system file's text: one block a line, two-digit indexes separated by
// single blanks, lines ending with CR LF.
QByteArray wheelFileText(const std::vector<WheelBlock>& blocks);

// Saves the wheel in `systemsDir` as the local system of its number count
// (id 0, block t: "5-NN-t_0000.dat") through storeSystemFile, which removes
// the other local systems of that count. Returns the path written; throws
// zircon::Error on failure.
QString saveWheel(const QString& systemsDir, const Wheel& wheel);

}  // namespace zircon
