#include "systems/CoveringDesign.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <random>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemRecord.h"

namespace zircon {

namespace {

using Clock = std::chrono::steady_clock;

// The numbers 0..68 as a 128-bit set.
struct PointMask {
    uint64_t lo = 0, hi = 0;
    void set(int p)
    {
        if (p < 64)
            lo |= uint64_t{1} << p;
        else
            hi |= uint64_t{1} << (p - 64);
    }
    int common(const PointMask& o) const { return std::popcount(lo & o.lo) + std::popcount(hi & o.hi); }
};

// Binomial coefficients up to C(69, 5), enough for every rank below.
class Binomials {
public:
    Binomials()
    {
        for (int n = 0; n <= kWheelMaxNumbers; ++n) {
            m_c[n][0] = 1;
            for (int k = 1; k <= kWheelBlock; ++k)
                m_c[n][k] = n == 0 ? 0 : m_c[n - 1][k - 1] + m_c[n - 1][k];
        }
    }
    uint32_t operator()(int n, int k) const { return n < 0 ? 0 : static_cast<uint32_t>(m_c[n][k]); }

private:
    uint64_t m_c[kWheelMaxNumbers + 1][kWheelBlock + 1]{};
};

const Binomials& binomials()
{
    static const Binomials b;
    return b;
}

// The t-subsets of 0..v-1 numbered in colex order: rank = sum C(a_i, i + 1)
// over the ascending points a_0 < a_1 < ...
uint32_t subsetRank(const int* sorted, int t)
{
    const Binomials& c = binomials();
    uint32_t r = 0;
    for (int i = 0; i < t; ++i)
        r += c(sorted[i], i + 1);
    return r;
}

void subsetUnrank(uint32_t r, int t, int* out)
{
    const Binomials& c = binomials();
    for (int i = t; i >= 1; --i) {
        int a = i - 1;
        while (c(a + 1, i) <= r)
            ++a;
        out[i - 1] = a;
        r -= c(a, i);
    }
}

// Which positions of a sorted 5-block form each of its C(5, t) t-subsets.
std::vector<std::array<int, kWheelBlock>> blockPatterns(int t)
{
    std::vector<std::array<int, kWheelBlock>> patterns;
    for (unsigned bits = 0; bits < (1u << kWheelBlock); ++bits) {
        if (std::popcount(bits) != t)
            continue;
        std::array<int, kWheelBlock> p{};
        int n = 0;
        for (int i = 0; i < kWheelBlock; ++i)
            if (bits & (1u << i))
                p[static_cast<size_t>(n++)] = i;
        patterns.push_back(p);
    }
    return patterns;
}

using Block = std::array<int, kWheelBlock>;  // 0-based points, ascending

// Insertion sort of at most five points (std::sort's unrolled paths make
// GCC see out-of-bounds reads in arrays this small).
void sortPoints(int* a, int n)
{
    for (int i = 1; i < n; ++i) {
        const int x = a[i];
        int j = i;
        for (; j > 0 && a[j - 1] > x; --j)
            a[j] = a[j - 1];
        a[j] = x;
    }
}

// The search state: the blocks, how often each t-subset is covered, and the
// uncovered t-subsets in a list that allows a uniform random pick.
class CoverSearch {
public:
    CoverSearch(int v, int t, uint64_t seed)
        : m_v(v), m_t(t), m_patterns(blockPatterns(t)), m_rng(seed)
    {
        const uint32_t n = binomials()(v, t);
        m_cover.assign(n, 0);
        m_pos.assign(n, -1);
        m_uncovered.reserve(n);
        for (uint32_t r = 0; r < n; ++r)
            markUncovered(r);
    }

    const std::vector<Block>& blocks() const { return m_blocks; }
    size_t uncoveredCount() const { return m_uncovered.size(); }

    void greedy()
    {
        uint32_t next = 0;
        const uint32_t n = static_cast<uint32_t>(m_cover.size());
        while (!m_uncovered.empty()) {
            while (next < n && m_cover[next] > 0)
                ++next;
            int start[kWheelBlock];
            subsetUnrank(next, m_t, start);
            std::vector<int> block(start, start + m_t);
            while (static_cast<int>(block.size()) < kWheelBlock)
                block.push_back(bestExtension(block));
            Block b{};
            std::copy(block.begin(), block.end(), b.begin());
            std::sort(b.begin(), b.end());
            addBlock(b);
        }
    }

    // Drops blocks whose every t-subset is covered by another block as
    // well, latest first (the greedy's late blocks cover the least).
    void removeRedundant()
    {
        for (size_t i = m_blocks.size(); i-- > 0;) {
            if (uniqueCover(m_blocks[i]) == 0)
                removeBlockAt(i);
        }
    }

    // Drops the block that alone covers the fewest t-subsets: the holes it
    // leaves are what the annealing then repairs.
    void dropWeakestBlock()
    {
        size_t drop = 0;
        int fewest = INT32_MAX;
        uint64_t ties = 0;
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            const int u = uniqueCover(m_blocks[i]);
            if (u < fewest) {
                fewest = u;
                drop = i;
                ties = 1;
            } else if (u == fewest && below(++ties) == 0) {
                drop = i;
            }
        }
        removeBlockAt(drop);
    }

    // Anneals until nothing is uncovered (true) or the budget is spent
    // (false). When `patience` steps pass without a new lowest uncovered
    // count the temperature goes up again, so the search leaves the valley
    // it is stuck in rather than starting over.
    bool repair(uint64_t patience, uint64_t& steps, uint64_t maxSteps, Clock::time_point deadline,
                const std::atomic<bool>* cancel)
    {
        size_t lowest = m_uncovered.size();
        uint64_t sinceLowest = 0;
        double temperature = m_hot;
        while (!m_uncovered.empty()) {
            if (maxSteps && steps >= maxSteps)
                return false;
            if ((steps & 1023) == 0 && (Clock::now() >= deadline || (cancel && cancel->load())))
                return false;
            ++steps;
            anneal(temperature);
            temperature = std::max(m_cold, temperature * m_cooling);
            if (m_uncovered.size() < lowest) {
                lowest = m_uncovered.size();
                sinceLowest = 0;
            } else if (++sinceLowest >= patience) {
                temperature = m_hot;
                lowest = m_uncovered.size();
                sinceLowest = 0;
            }
        }
        return true;
    }

    void reset(const std::vector<Block>& blocks)
    {
        std::fill(m_cover.begin(), m_cover.end(), 0);
        std::fill(m_pos.begin(), m_pos.end(), -1);
        m_uncovered.clear();
        for (uint32_t r = 0; r < m_cover.size(); ++r)
            markUncovered(r);
        m_blocks.clear();
        m_masks.clear();
        for (const Block& b : blocks)
            addBlock(b);
    }

private:
    // A move that uncovers one t-subset more is taken with probability
    // exp(-1 / T): about one in thirty when hot, almost never when cold.
    static constexpr double m_hot = 0.3, m_cold = 0.1, m_cooling = 0.9999;

    uint64_t below(uint64_t n) { return m_rng() % n; }
    double unit() { return static_cast<double>(m_rng() >> 11) * 0x1.0p-53; }

    void markUncovered(uint32_t r)
    {
        m_pos[r] = static_cast<int32_t>(m_uncovered.size());
        m_uncovered.push_back(r);
    }
    void markCovered(uint32_t r)
    {
        const int32_t at = m_pos[r];
        const uint32_t last = m_uncovered.back();
        m_uncovered[static_cast<size_t>(at)] = last;
        m_pos[last] = at;
        m_uncovered.pop_back();
        m_pos[r] = -1;
    }

    template <typename F>
    void forEachSubset(const Block& b, F f) const
    {
        int s[kWheelBlock];
        for (const auto& p : m_patterns) {
            for (int i = 0; i < m_t; ++i)
                s[i] = b[static_cast<size_t>(p[static_cast<size_t>(i)])];
            f(subsetRank(s, m_t));
        }
    }

    void cover(const Block& b)
    {
        forEachSubset(b, [this](uint32_t r) {
            if (m_cover[r]++ == 0)
                markCovered(r);
        });
    }
    void uncover(const Block& b)
    {
        forEachSubset(b, [this](uint32_t r) {
            if (--m_cover[r] == 0)
                markUncovered(r);
        });
    }
    static PointMask maskOf(const Block& b)
    {
        PointMask m;
        for (int p : b)
            m.set(p);
        return m;
    }
    void addBlock(const Block& b)
    {
        cover(b);
        m_blocks.push_back(b);
        m_masks.push_back(maskOf(b));
    }
    void removeBlockAt(size_t i)
    {
        uncover(m_blocks[i]);
        m_blocks[i] = m_blocks.back();
        m_masks[i] = m_masks.back();
        m_blocks.pop_back();
        m_masks.pop_back();
    }
    int uniqueCover(const Block& b) const
    {
        int n = 0;
        forEachSubset(b, [&](uint32_t r) { n += m_cover[r] == 1; });
        return n;
    }

    // The point outside `block` whose addition covers the most uncovered
    // t-subsets (those made of it and t - 1 points of the block); ties are
    // broken at random.
    int bestExtension(const std::vector<int>& block)
    {
        std::vector<bool> inBlock(static_cast<size_t>(m_v), false);
        for (int p : block)
            inBlock[static_cast<size_t>(p)] = true;
        const int size = static_cast<int>(block.size());
        int best = -1, bestGain = -1, ties = 0;
        int s[kWheelBlock];
        for (int x = 0; x < m_v; ++x) {
            if (inBlock[static_cast<size_t>(x)])
                continue;
            int gain = 0;
            for (unsigned bits = 0; bits < (1u << size); ++bits) {
                if (std::popcount(bits) != m_t - 1)
                    continue;
                int n = 0;
                for (int i = 0; i < size; ++i)
                    if (bits & (1u << i))
                        s[n++] = block[static_cast<size_t>(i)];
                s[n++] = x;
                sortPoints(s, n);
                gain += m_cover[subsetRank(s, m_t)] == 0;
            }
            if (gain > bestGain) {
                bestGain = gain;
                best = x;
                ties = 1;
            } else if (gain == bestGain && below(static_cast<uint64_t>(++ties)) == 0) {
                best = x;
            }
        }
        return best;
    }

    // One step: an uncovered t-subset T is picked, a block sharing t - 1
    // points with it takes T's missing point in place of one of its others,
    // and the change is kept when the uncovered count does not grow or by
    // chance at the temperature.
    void anneal(double temperature)
    {
        int points[kWheelBlock];
        subsetUnrank(m_uncovered[static_cast<size_t>(below(m_uncovered.size()))], m_t, points);
        PointMask target;
        for (int i = 0; i < m_t; ++i)
            target.set(points[i]);
        const size_t count = m_blocks.size();
        const size_t start = static_cast<size_t>(below(count));
        size_t found = count;
        for (size_t j = 0; j < count; ++j) {
            const size_t i = (start + j) % count;
            if (m_masks[i].common(target) == m_t - 1) {
                found = i;
                break;
            }
        }
        if (found == count)
            return;
        const Block old = m_blocks[found];
        int missing = -1;
        for (int i = 0; i < m_t; ++i)
            if (std::find(old.begin(), old.end(), points[i]) == old.end())
                missing = points[i];
        int others[kWheelBlock];
        int n = 0;
        for (int p : old)
            if (std::find(points, points + m_t, p) == points + m_t)
                others[n++] = p;
        const int leaving = others[below(static_cast<uint64_t>(n))];
        Block moved = old;
        *std::find(moved.begin(), moved.end(), leaving) = missing;
        std::sort(moved.begin(), moved.end());

        const size_t before = m_uncovered.size();
        uncover(old);
        cover(moved);
        const double delta = static_cast<double>(m_uncovered.size()) - static_cast<double>(before);
        if (delta <= 0 || unit() < std::exp(-delta / temperature)) {
            m_blocks[found] = moved;
            m_masks[found] = maskOf(moved);
            return;
        }
        uncover(moved);
        cover(old);
    }

    int m_v, m_t;
    std::vector<std::array<int, kWheelBlock>> m_patterns;
    std::mt19937_64 m_rng;
    std::vector<uint32_t> m_cover;
    std::vector<int32_t> m_pos;
    std::vector<uint32_t> m_uncovered;
    std::vector<Block> m_blocks;
    std::vector<PointMask> m_masks;
};

void checkRange(int v, int t)
{
    if (v < kWheelMinNumbers || v > kWheelMaxNumbers)
        throw Error(fmt(tr("Количество чисел системы должно быть от %d до %d!"), kWheelMinNumbers, kWheelMaxNumbers));
    if (t < kWheelMinGuarantee || t > kWheelMaxGuarantee)
        throw Error(fmt(tr("Гарантия системы должна быть от %d до %d!"), kWheelMinGuarantee, kWheelMaxGuarantee));
}

}  // namespace

long long schoenheimBound(int v, int k, int t)
{
    long long bound = 1;
    for (int i = t; i >= 1; --i) {
        const long long vi = v - i + 1, ki = k - i + 1;
        bound = (vi * bound + ki - 1) / ki;
    }
    return bound;
}

bool wheelCovers(int v, int t, const std::vector<WheelBlock>& blocks, std::vector<int>* missing)
{
    if (v < t || t < 1 || t > kWheelBlock || v > kWheelMaxNumbers)
        return false;
    const uint32_t n = binomials()(v, t);
    std::vector<uint64_t> marked((n + 63) / 64, 0);
    const auto patterns = blockPatterns(t);
    for (const WheelBlock& b : blocks) {
        Block zero{};
        for (size_t i = 0; i < b.size(); ++i) {
            if (b[i] < 1 || b[i] > v)
                return false;
            zero[i] = b[i] - 1;
        }
        std::sort(zero.begin(), zero.end());
        if (std::adjacent_find(zero.begin(), zero.end()) != zero.end())
            return false;
        int s[kWheelBlock];
        for (const auto& p : patterns) {
            for (int i = 0; i < t; ++i)
                s[i] = zero[static_cast<size_t>(p[static_cast<size_t>(i)])];
            const uint32_t r = subsetRank(s, t);
            marked[r / 64] |= uint64_t{1} << (r % 64);
        }
    }
    for (uint32_t r = 0; r < n; ++r) {
        if (marked[r / 64] & (uint64_t{1} << (r % 64)))
            continue;
        if (missing) {
            int s[kWheelBlock];
            subsetUnrank(r, t, s);
            missing->assign(s, s + t);
            for (int& p : *missing)
                ++p;
        }
        return false;
    }
    return true;
}

Wheel buildWheel(const WheelRequest& request, const std::atomic<bool>* cancel)
{
    checkRange(request.numbers, request.guarantee);
    const Clock::time_point deadline =
        Clock::now() + std::chrono::microseconds(static_cast<long long>(std::max(0.0, request.seconds) * 1e6));

    CoverSearch search(request.numbers, request.guarantee, request.seed);
    search.greedy();
    Wheel wheel;
    wheel.numbers = request.numbers;
    wheel.guarantee = request.guarantee;
    wheel.bound = schoenheimBound(request.numbers, kWheelBlock, request.guarantee);
    wheel.greedySize = static_cast<int>(search.blocks().size());
    search.removeRedundant();

    std::vector<Block> best = search.blocks();
    // Each complete covering is kept and loses its weakest block; the holes
    // are annealed away until the budget is spent or the bound is met.
    uint64_t steps = 0;
    const uint64_t patience = 20000 + 40 * static_cast<uint64_t>(best.size());
    while (static_cast<long long>(best.size()) > wheel.bound && best.size() > 1) {
        search.dropWeakestBlock();
        if (!search.repair(patience, steps, request.maxSteps, deadline, cancel))
            break;
        search.removeRedundant();
        best = search.blocks();
    }
    wheel.steps = steps;

    for (const Block& b : best) {
        WheelBlock w{};
        for (size_t i = 0; i < b.size(); ++i)
            w[i] = b[i] + 1;
        wheel.blocks.push_back(w);
    }
    std::sort(wheel.blocks.begin(), wheel.blocks.end());
    // The search keeps only complete coverings; the check guards the file
    // that system play will trust.
    if (!wheelCovers(wheel.numbers, wheel.guarantee, wheel.blocks))
        throw Error(tr("Построенная система не покрывает все сочетания!"));
    return wheel;
}

QByteArray wheelFileText(const std::vector<WheelBlock>& blocks)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(blocks.size()));
    for (const WheelBlock& b : blocks)
        lines.append(systemLineText(b));
    return systemFileText(lines);
}

QString saveWheel(const QString& systemsDir, const Wheel& wheel)
{
    checkRange(wheel.numbers, wheel.guarantee);
    SystemRecord record;
    record.nums = wheel.numbers;
    record.block = wheel.guarantee;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(wheel.blocks.size()));
    for (const WheelBlock& b : wheel.blocks)
        lines.append(systemLineText(b));
    storeSystemFile(systemsDir, record, lines);
    return systemFilePath(systemsDir, record);
}

}  // namespace zircon
