#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <set>

#include "core/Error.h"
#include "support/TempDir.h"
#include "systems/CoveringDesign.h"
#include "systems/SystemFolder.h"
#include "systems/SystemPlay.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// The independent check: every t-subset of 1..v, enumerated one by one, is
// looked for in the blocks as a subset of a block's point set.
struct Bits {
    uint64_t lo = 0, hi = 0;
    void set(int p) { (p < 64 ? lo : hi) |= uint64_t{1} << (p % 64); }
    bool within(const Bits& o) const { return (lo & ~o.lo) == 0 && (hi & ~o.hi) == 0; }
};

bool everySubsetInABlock(int v, int t, const std::vector<WheelBlock>& blocks, int from, int left, Bits chosen,
                         const std::vector<Bits>& masks)
{
    if (left == 0)
        return std::any_of(masks.begin(), masks.end(), [&](const Bits& m) { return chosen.within(m); });
    for (int p = from; p <= v - left + 1; ++p) {
        Bits next = chosen;
        next.set(p);
        if (!everySubsetInABlock(v, t, blocks, p + 1, left - 1, next, masks))
            return false;
    }
    return true;
}

bool coversIndependently(int v, int t, const std::vector<WheelBlock>& blocks)
{
    std::vector<Bits> masks;
    for (const WheelBlock& b : blocks) {
        Bits m;
        for (int p : b)
            m.set(p);
        masks.push_back(m);
    }
    return everySubsetInABlock(v, t, blocks, 1, t, Bits{}, masks);
}

WheelRequest request(int v, int t, uint64_t steps, uint64_t seed = 1)
{
    WheelRequest r;
    r.numbers = v;
    r.guarantee = t;
    r.seconds = 600;  // the step budget, not the clock, ends these searches
    r.maxSteps = steps;
    r.seed = seed;
    return r;
}

TEST(SchoenheimBound, WorkedByHand)
{
    // Each value worked out from the innermost ceil(v' / k') outwards, e.g.
    // C(20, 5, 3): ceil(18 / 3) = 6, ceil(19 * 6 / 4) = 29, ceil(20 * 29 / 5) = 116.
    const struct {
        int v, k, t;
        long long bound;
    } cases[] = {
        {7, 5, 2, 3},    {10, 5, 2, 6},    {10, 5, 3, 14},  {12, 5, 3, 27},     {20, 5, 3, 116},
        {25, 5, 2, 30},  {12, 5, 1, 3},    {6, 5, 4, 5},    {69, 5, 4, 172901}, {15, 5, 3, 54},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schoenheimBound(c.v, c.k, c.t), c.bound) << c.v << " " << c.k << " " << c.t;
}

TEST(WheelCheck, FindsWhatABrokenCoveringMisses)
{
    const Wheel wheel = buildWheel(request(10, 3, 20000));
    ASSERT_TRUE(wheelCovers(10, 3, wheel.blocks));
    ASSERT_TRUE(coversIndependently(10, 3, wheel.blocks));

    // The clean-up leaves no block whose t-subsets all lie in other blocks
    // too, so the covering breaks whichever block goes.
    for (size_t i = 0; i < wheel.blocks.size(); ++i) {
        std::vector<WheelBlock> less = wheel.blocks;
        less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
        std::vector<int> missing;
        EXPECT_FALSE(wheelCovers(10, 3, less, &missing)) << "without block " << i;
        EXPECT_FALSE(coversIndependently(10, 3, less));
        // The named t-subset really is in no remaining block.
        ASSERT_EQ(missing.size(), 3u);
        for (const WheelBlock& b : less) {
            const bool inside = std::all_of(missing.begin(), missing.end(),
                                            [&](int p) { return std::find(b.begin(), b.end(), p) != b.end(); });
            EXPECT_FALSE(inside);
        }
    }

    // Blocks that are not five distinct indexes of 1..v never count.
    const std::vector<WheelBlock> all7 = {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}, {4, 5, 6, 7, 1}};
    EXPECT_TRUE(wheelCovers(7, 2, all7));
    EXPECT_TRUE(coversIndependently(7, 2, all7));
    const struct {
        const char* why;
        WheelBlock bad;
    } broken[] = {{"index 0", {0, 2, 3, 4, 5}}, {"index 8", {1, 2, 3, 4, 8}}, {"a repeated index", {1, 2, 3, 3, 5}}};
    for (const auto& b : broken) {
        std::vector<WheelBlock> blocks = all7;
        blocks.push_back(b.bad);
        EXPECT_FALSE(wheelCovers(7, 2, blocks)) << b.why;
    }
    EXPECT_FALSE(wheelCovers(7, 2, {}));
}

TEST(WheelBuilder, CoveringsVerifyAndRespectTheBound)
{
    const struct {
        int v, t;
        uint64_t steps;
    } cases[] = {{6, 2, 1000},    {6, 4, 1000},   {7, 2, 5000},   {10, 2, 20000}, {10, 3, 50000},
                 {12, 3, 100000}, {15, 2, 50000}, {20, 3, 200000}, {25, 2, 50000}, {30, 4, 20000}};
    for (const auto& c : cases) {
        const Wheel wheel = buildWheel(request(c.v, c.t, c.steps));
        SCOPED_TRACE(testing::Message() << "C(" << c.v << ", 5, " << c.t << ")");
        EXPECT_EQ(wheel.numbers, c.v);
        EXPECT_EQ(wheel.guarantee, c.t);
        EXPECT_TRUE(coversIndependently(c.v, c.t, wheel.blocks));
        EXPECT_GE(static_cast<long long>(wheel.blocks.size()), wheel.bound);
        EXPECT_LE(static_cast<int>(wheel.blocks.size()), wheel.greedySize);
        std::set<WheelBlock> distinct;
        for (const WheelBlock& b : wheel.blocks) {
            EXPECT_TRUE(std::is_sorted(b.begin(), b.end()));
            EXPECT_EQ(std::adjacent_find(b.begin(), b.end()), b.end());
            EXPECT_GE(b.front(), 1);
            EXPECT_LE(b.back(), c.v);
            distinct.insert(b);
        }
        EXPECT_EQ(distinct.size(), wheel.blocks.size());
    }
    // Where the bound is met by a known design the search finds it:
    // {1,2,3,4,5}, {1,2,3,6,7}, {4,5,6,7,x} for seven numbers; for six
    // numbers and t = 4 each block leaves out one number, a 4-set is missed
    // only when both its left-out numbers are never left out, so five of
    // the six blocks are needed.
    EXPECT_EQ(buildWheel(request(7, 2, 5000)).blocks.size(), 3u);
    EXPECT_EQ(buildWheel(request(6, 4, 1000)).blocks.size(), 5u);
}

TEST(WheelBuilder, SameSeedSameWheel)
{
    const Wheel a = buildWheel(request(15, 3, 30000, 7));
    const Wheel b = buildWheel(request(15, 3, 30000, 7));
    EXPECT_EQ(a.blocks, b.blocks);
    EXPECT_EQ(a.steps, b.steps);
}

TEST(WheelBuilder, CancelledSearchStillCovers)
{
    std::atomic<bool> cancel{true};
    WheelRequest r = request(20, 3, 0);
    const Wheel wheel = buildWheel(r, &cancel);
    EXPECT_EQ(wheel.steps, 0u);
    EXPECT_TRUE(coversIndependently(20, 3, wheel.blocks));
}

TEST(WheelBuilder, RefusesCountsOutOfRange)
{
    const struct {
        int v, t;
    } cases[] = {{5, 2}, {70, 2}, {10, 1}, {10, 5}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_THROW(buildWheel(request(c.v, c.t, 10)), Error) << c.v << " " << c.t;
}

TEST(WheelFile, TextAndRoundTripThroughSystemPlay)
{
    EXPECT_EQ(wheelFileText({{1, 2, 3, 4, 5}, {6, 7, 10, 11, 12}}),
              QByteArray("01 02 03 04 05\r\n06 07 10 11 12\r\n"));

    TempDir dir;
    const QString systems = systemsDirectory(dir.path());
    // An older system for twelve numbers gives way; one for ten stays.
    ASSERT_TRUE(QDir().mkpath(systems));
    dir.write(QStringLiteral("Systems/5-12-3_0042.dat"), "01 02 03 04 05\r\n");
    dir.write(QStringLiteral("Systems/5-10-2_0007.dat"), "01 02 03 04 05\r\n");

    const Wheel wheel = buildWheel(request(12, 2, 20000));
    const QString path = saveWheel(systems, wheel);
    EXPECT_EQ(path, QDir(systems).filePath(QStringLiteral("5-12-2_0000.dat")));
    EXPECT_EQ(QDir(systems).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("5-10-2_0007.dat"), QStringLiteral("5-12-2_0000.dat")}));

    const std::vector<int> chosen = {5, 9, 14, 22, 23, 31, 38, 40, 47, 52, 60, 69};
    const SystemPlay play = loadSystemPlay(systems, chosen);
    ASSERT_TRUE(play.ok) << play.error.toStdString();
    EXPECT_EQ(play.name, QStringLiteral("5-12-2_0000"));
    ASSERT_EQ(play.combs.size(), wheel.blocks.size());
    for (size_t i = 0; i < wheel.blocks.size(); ++i) {
        for (size_t j = 0; j < 5; ++j)
            EXPECT_EQ(play.combs[i].n[j], chosen[static_cast<size_t>(wheel.blocks[i][j] - 1)]);
    }
    // Every pair of the chosen numbers is in one of the played combinations.
    for (size_t a = 0; a < chosen.size(); ++a) {
        for (size_t b = a + 1; b < chosen.size(); ++b) {
            const bool found = std::any_of(play.combs.begin(), play.combs.end(), [&](const TComb& c) {
                return std::count(c.n.begin(), c.n.end(), chosen[a]) && std::count(c.n.begin(), c.n.end(), chosen[b]);
            });
            EXPECT_TRUE(found) << chosen[a] << " " << chosen[b];
        }
    }
}

}  // namespace
