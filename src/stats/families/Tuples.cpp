#include "stats/families/Tuples.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include <vector>

#include "stats/RunStateFilter.h"
#include "stats/SelectedKeySet.h"

namespace zircon {

PositionTuples PositionTuples::of(TupleShape shape, int size, int start)
{
    PositionTuples p;
    p.shape = shape;
    p.size = size;
    if (size < 1 || size > 4)
        return p;
    auto add = [&p](std::initializer_list<int> positions) {
        size_t j = 0;
        for (int pos : positions)
            p.at[static_cast<size_t>(p.count)][j++] = static_cast<uint8_t>(pos);
        ++p.count;
    };
    switch (shape) {
    case TupleShape::Mix:
        // Lexicographic order of position sets; a set of r out of 5 as r
        // nested ascending indices.
        for (int a = 0; a < kMainCount; ++a) {
            if (size == 1) {
                add({a});
                continue;
            }
            for (int b = a + 1; b < kMainCount; ++b) {
                if (size == 2) {
                    add({a, b});
                    continue;
                }
                for (int c = b + 1; c < kMainCount; ++c) {
                    if (size == 3) {
                        add({a, b, c});
                        continue;
                    }
                    for (int d = c + 1; d < kMainCount; ++d)
                        add({a, b, c, d});
                }
            }
        }
        break;
    case TupleShape::Seq:
        for (int s = 0; s + size <= kMainCount; ++s) {
            for (int j = 0; j < size; ++j)
                p.at[static_cast<size_t>(p.count)][static_cast<size_t>(j)] = static_cast<uint8_t>(s + j);
            ++p.count;
        }
        break;
    case TupleShape::Pos:
        if (start >= 1 && start - 1 + size <= kMainCount) {
            for (int j = 0; j < size; ++j)
                p.at[0][static_cast<size_t>(j)] = static_cast<uint8_t>(start - 1 + j);
            p.count = 1;
        }
        break;
    }
    return p;
}

TupleValueMap identityValueMap()
{
    TupleValueMap m{};
    for (size_t n = 0; n < m.size(); ++n)
        m[n] = static_cast<uint8_t>(n);
    return m;
}

QString tupleText(TStatKey key, int size)
{
    QStringList parts;
    for (int j = 1; j <= size; ++j)
        parts << QString::number(key.K(j));
    return parts.join(u':');
}

bool tupleMatches(const uint8_t* values, const PositionTuples& tuples, const TStatDrawArray& selected)
{
    for (int t = 0; t < tuples.count; ++t) {
        const TStatKey k = tupleKey(values, tuples.at[static_cast<size_t>(t)], tuples.size);
        if (MatchKey4(selected, k.K(1), k.K(2), k.K(3), k.K(4)))
            return true;
    }
    return false;
}

namespace {

// Whether a combination's tuple can ever equal the key: parts beyond the
// tuple's size are 0 and every part is a byte.
bool tupleCanYield(TStatKey key, int size)
{
    for (int j = 1; j <= 4; ++j) {
        const uint16_t part = key.K(j);
        if (j > size ? part != 0 : part > 0xFF)
            return false;
    }
    return true;
}

// A set of values below 128, the later positions of a tuple.
struct ValueBits {
    uint64_t lo = 0;
    uint64_t hi = 0;

    static ValueBits of(unsigned v)
    {
        return {uint64_t{v < 64} << (v & 63), uint64_t{v >= 64} << (v & 63)};
    }
    ValueBits operator|(ValueBits o) const { return {lo | o.lo, hi | o.hi}; }
    bool meets(ValueBits o) const { return ((lo & o.lo) | (hi & o.hi)) != 0; }
    bool has(unsigned v) const { return ((v < 64 ? lo : hi) >> (v & 63)) & 1; }
    void set(unsigned v) { *this = *this | of(v); }
};

// A bit per code of a tuple's values packed a few bits apart.
class CodeBits {
public:
    explicit CodeBits(unsigned bits) : m_words(std::max<size_t>(1, (size_t{1} << bits) / 64), 0) {}
    void set(uint32_t code) { m_words[code >> 6] |= uint64_t{1} << (code & 63); }
    bool test(uint32_t code) const { return (m_words[code >> 6] >> (code & 63)) & 1; }
    // The `width` bits from `code` on (width a power of two up to 64, code a
    // multiple of it, so they lie in one word), bit v for code + v.
    uint64_t range(uint32_t code, unsigned width) const
    {
        const uint64_t word = m_words.data()[code >> 6] >> (code & 63);
        return width >= 64 ? word : word & ((uint64_t{1} << width) - 1);
    }

private:
    std::vector<uint64_t> m_words;
};

// The first three values of the selected quadruples below 128, packed seven
// bits apart: a bit per triple (256 KB, of which a pass touches the corner
// numbers 0..69 reach, some 40 KB) and, for each set bit in order of its
// code, the last values below 128 that complete the triple, found through
// the count of set bits before it.
class LeadTriples {
public:
    static uint32_t codeOf(unsigned a, unsigned b, unsigned c) { return a << 14 | b << 7 | c; }
    static bool fits(unsigned a, unsigned b, unsigned c) { return (a | b | c) < 128; }

    explicit LeadTriples(const TStatDrawArray& selected)
        : m_words(size_t{1} << (21 - 6), 0), m_before(m_words.size(), 0)
    {
        const auto each = [&selected](auto&& take) {
            for (const TStatDrawItem& it : selected)
                if (tupleCanYield(it.Key, 4) && fits(it.Key.K(1), it.Key.K(2), it.Key.K(3)))
                    take(codeOf(it.Key.K(1), it.Key.K(2), it.Key.K(3)), it.Key.K(4));
        };
        each([this](uint32_t code, unsigned) { m_words[code >> 6] |= uint64_t{1} << (code & 63); });
        uint32_t before = 0;
        for (size_t w = 0; w < m_words.size(); ++w) {
            m_before[w] = before;
            before += static_cast<uint32_t>(std::popcount(m_words[w]));
        }
        m_lasts.resize(before);
        each([this](uint32_t code, unsigned last) {
            if (last < 128)
                m_lasts[rankOf(code)].set(last);
        });
    }

    bool test(uint32_t code) const { return (m_words[code >> 6] >> (code & 63)) & 1; }
    // The last values completing the triple (none for a triple not set).
    ValueBits completions(uint32_t code) const
    {
        if (!test(code))
            return {};
        return m_lasts[rankOf(code)];
    }

private:
    // The set bits before the code's (whose own bit is set).
    size_t rankOf(uint32_t code) const
    {
        const uint64_t below = m_words[code >> 6] & ((uint64_t{1} << (code & 63)) - 1);
        return m_before[code >> 6] + static_cast<size_t>(std::popcount(below));
    }

    std::vector<uint64_t> m_words;
    std::vector<uint32_t> m_before;
    std::vector<ValueBits> m_lasts;
};

// Quadruples of bytes: the first three values sift through the lead
// triples, the few that pass are looked up whole; a triple with a value
// from 128 on (damaged combinations only) is looked up whole at once.
//
// A list in the full set's order holds runs of combinations sharing their
// first four numbers, so the tuples are worked out once per run: one within
// the four looked up, and for those ending at the last position the last
// values that complete their first three gathered from the lead triples, as
// the run's answers by the last value. The tuples led by the first three
// positions keep their completions across the runs that share those
// numbers. Each combination then costs a comparison and one bit test;
// values from 128 on go to the exact test.
std::unique_ptr<CombFilter> quadTupleFilter(const TupleValueMap& map, const PositionTuples& tuples,
                                            const TStatDrawArray& selected)
{
    const SelectedKeySet full(selected, [](TStatKey k) { return tupleCanYield(k, 4); });
    if (full.empty() || tuples.count == 0)
        return makeCombFilter([](const TComb&) { return false; });
    const std::shared_ptr<const LeadTriples> leads = std::make_shared<LeadTriples>(selected);
    // The exact test of every tuple.
    auto exact = [map, tuples, leads, full](const uint8_t* n) {
        uint8_t v[kMainCount];
        for (int i = 0; i < kMainCount; ++i)
            v[i] = map[n[i]];
        for (int t = 0; t < tuples.count; ++t) {
            const auto& at = tuples.at[static_cast<size_t>(t)];
            const unsigned a = v[at[0]], b = v[at[1]], c = v[at[2]];
            if ((!LeadTriples::fits(a, b, c) || leads->test(LeadTriples::codeOf(a, b, c)))
                && full.contains(tupleKey(v, at, 4).raw))
                return true;
        }
        return false;
    };
    // Positions ascend, so only a tuple's last may be the fifth. The tuples
    // led by the first three positions (0-1-2-3, 0-1-2-4) read the first
    // three's completions; every other one is led by the fourth.
    bool whole = false, ending = false;
    std::array<std::array<uint8_t, 4>, std::tuple_size_v<decltype(PositionTuples::at)>> others{};
    size_t otherCount = 0;
    for (int t = 0; t < tuples.count; ++t) {
        const auto& at = tuples.at[static_cast<size_t>(t)];
        if (at[0] == 0 && at[1] == 1 && at[2] == 2)
            (at[3] == 3 ? whole : ending) = true;
        else
            others[otherCount++] = at;
    }
    struct FirstThree {
        ValueBits completions;  // of the triple at positions 0-1-2
        bool fits = false;      // all three values below 128
    };
    const bool led = whole || ending;
    auto threeFor = [map, leads, led](const uint8_t* n) {
        const unsigned a = map[n[0]], b = map[n[1]], c = map[n[2]];
        FirstThree three;
        three.fits = LeadTriples::fits(a, b, c);
        if (three.fits && led)
            three.completions = leads->completions(LeadTriples::codeOf(a, b, c));
        return three;
    };
    // The run's answers with the tuples led by the fourth in `led`.
    auto answersWith = [map, leads, whole, ending](const FirstThree& three, const uint8_t* n, const auto& led,
                                                   size_t ledCount) {
        const unsigned v[4] = {map[n[0]], map[n[1]], map[n[2]], map[n[3]]};
        if (!three.fits || v[3] >= 128)
            return RunAnswers{};
        bool hit = whole && three.completions.has(v[3]);
        ValueBits completes = ending ? three.completions : ValueBits{};
        for (size_t t = 0; t < ledCount; ++t) {
            const auto& at = led[t];
            const ValueBits c = leads->completions(LeadTriples::codeOf(v[at[0]], v[at[1]], v[at[2]]));
            if (at[3] < 4)
                hit = hit || c.has(v[at[3]]);
            else
                completes = completes | c;
        }
        return hit ? RunAnswers::all(true) : RunAnswers{completes.lo, completes.hi, RunAnswers::kWidth};
    };
    const auto indexOf = [map](const uint8_t* n) -> unsigned { return map[n[4]]; };
    const RunIndex index = map == identityValueMap() ? RunIndex::RisesWithFifth : RunIndex::Any;
    // Every choice of four: the three led by the fourth are known here, so
    // their loop unrolls with the run's values in registers.
    static constexpr std::array<std::array<uint8_t, 4>, 3> kMixLed{{{0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}}};
    if (otherCount == kMixLed.size() && std::equal(kMixLed.begin(), kMixLed.end(), others.begin()))
        return makeStagedRunAnswersCombFilter(
            threeFor,
            [answersWith](const FirstThree& three, const uint8_t* n) {
                return answersWith(three, n, kMixLed, kMixLed.size());
            },
            indexOf, exact, index);
    return makeStagedRunAnswersCombFilter(
        threeFor,
        [answersWith, others, otherCount](const FirstThree& three, const uint8_t* n) {
            return answersWith(three, n, others, otherCount);
        },
        indexOf, exact, index);
}

// The bits a value of the map needs: channels, columns, rows and segments
// of a usual layout fit in three or four, numbers themselves in eight.
unsigned valueBits(const TupleValueMap& map)
{
    unsigned all = 0;
    for (uint8_t v : map)
        all |= v;
    return std::max(1, static_cast<int>(std::bit_width(all)));
}

// The fifth numbers each value of the map stands for, so that the last
// values completing the tuples of a run's first four numbers become the
// run's answers by its fifth number: a run as the full set holds it is then
// answered at once (RunIndex::RisesWithFifth). For the numbers themselves
// the values are the answers as they stand; for a map, each value in the
// set brings the numbers that map to it. Fifth numbers from 128 on, and any
// whose value the sets cannot hold, go to the exact test.
class FifthsOfValues {
public:
    explicit FifthsOfValues(const TupleValueMap& map) : m_identity(map == identityValueMap())
    {
        for (unsigned n = 0; n < RunAnswers::kWidth && m_limit == RunAnswers::kWidth; ++n)
            if (map[n] >= RunAnswers::kWidth)
                m_limit = n;
        if (m_identity)
            return;
        std::array<ValueBits, RunAnswers::kWidth> numbers{};  // by value
        unsigned top = 0;
        for (unsigned n = 0; n < m_limit; ++n) {
            numbers[map[n]].set(n);
            top = std::max<unsigned>(top, map[n]);
        }
        // The numbers of every set of eight neighbouring values, so that a
        // run's answers join one entry per eight values its map can give
        // (a value past them stands for no number).
        m_eights = top / 8 + 1;
        auto byEight = std::make_shared<std::vector<ValueBits>>(size_t{256} * m_eights);
        for (unsigned e = 0; e < m_eights; ++e)
            for (unsigned set = 1; set < 256; ++set)
                (*byEight)[256 * e + set] = (*byEight)[256 * e + (set & (set - 1))]
                                            | numbers[8 * e + static_cast<unsigned>(std::countr_zero(set))];
        m_byEight = std::move(byEight);
    }

    // The answers of a run whose last values in `values` (bit v of word
    // v / 64) complete a selected tuple.
    template <size_t Words>
    RunAnswers operator()(const std::array<uint64_t, Words>& values) const
    {
        if (m_identity) {
            if constexpr (Words == 1)
                return {values[0], 0, m_limit};
            else
                return {values[0], values[1], m_limit};
        }
        // The eights that hold a value only: a run's values are often few.
        const ValueBits* byEight = m_byEight->data();
        const size_t eights = m_eights;
        ValueBits fifths;
        for (size_t w = 0; w < Words && 8 * w < eights; ++w)
            for (uint64_t rest = values[w]; rest != 0;) {
                const unsigned at = static_cast<unsigned>(std::countr_zero(rest)) & ~7u;
                const size_t e = 8 * w + at / 8;
                if (e >= eights)
                    break;
                fifths = fifths | byEight[256 * e + ((rest >> at) & 0xFF)];
                rest &= ~(uint64_t{0xFF} << at);
            }
        return {fifths.lo, fifths.hi, m_limit};
    }

    // A run's combination's index into its answers (a callable object, so
    // that the filters inline it).
    static constexpr auto indexOf = [](const uint8_t* n) -> unsigned { return n[4]; };

private:
    bool m_identity;
    unsigned m_limit = RunAnswers::kWidth;
    unsigned m_eights = 0;  // sets of eight values the map gives, up to 16
    std::shared_ptr<const std::vector<ValueBits>> m_byEight;
};

// One combination through a prepared filter, as the exact test of a run
// filter.
struct ExactThrough {
    std::shared_ptr<const CombFilter> filter;
    bool operator()(const uint8_t* n) const
    {
        TComb c;
        std::memcpy(c.n.data(), n, kMainCount);
        uint8_t matched = 0;
        filter->match(&c, 1, &matched);
        return matched != 0;
    }
};

// A run's answers from the dense table: the tuples within its first four
// numbers tested, and for those ending at the fifth the ranges of the table
// that hold their completions gathered by the fifth number. `position(t, j)`
// is the j-th position of tuple t.
template <int Size, int Count, class Position>
RunAnswers denseRunAnswers(const uint8_t* n, const TupleValueMap& map, Position position, unsigned bits,
                           const CodeBits& table, const FifthsOfValues& fifths)
{
    const uint32_t v[kMainCount] = {map[n[0]], map[n[1]], map[n[2]], map[n[3]], 0};  // the fifth's is not read
    const unsigned width = 1u << bits;
    const size_t words = width <= 64 ? 1 : width / 64;
    std::array<uint64_t, 4> completes{};
    for (size_t t = 0; t < Count; ++t) {
        uint32_t code = 0;
        for (size_t j = 0; j + 1 < Size; ++j)
            code = code << bits | v[position(t, j)];
        const size_t last = position(t, Size - 1);
        if (last != 4) {
            if (table.test(code << bits | v[last]))
                return RunAnswers::all(true);
        } else {
            for (size_t w = 0; w < words; ++w)
                completes[w] |= table.range((code << bits) + static_cast<uint32_t>(64 * w), width);
        }
    }
    return fifths(completes);
}

// Tuples of small values: an exact bit per tuple, its values packed `bits`
// apart, at most 2 MiB and usually a few bytes. Selected tuples with a value
// the map never gives cannot match and are left out.
//
// With values of at most 8 bits the tuples are worked out once per run of
// combinations sharing their first four numbers: those within the four
// tested, and for those ending at the last position the range of the table
// that holds their completions (up to 256 bits) gathered into the run's
// answers by its fifth number.
template <int Size, int Count>
std::unique_ptr<CombFilter> denseTupleFilter(const TupleValueMap& map, const PositionTuples& tuples,
                                             const TStatDrawArray& selected, unsigned bits)
{
    auto filled = std::make_shared<CodeBits>(std::max(6u, bits * Size));
    const unsigned limit = 1u << bits;
    for (const TStatDrawItem& it : selected) {
        if (!tupleCanYield(it.Key, Size))
            continue;
        uint32_t code = 0;
        bool fits = true;
        for (int j = 1; j <= Size; ++j) {
            fits = fits && it.Key.K(j) < limit;
            code = code << bits | (it.Key.K(j) & (limit - 1));
        }
        if (fits)
            filled->set(code);
    }
    const std::shared_ptr<const CodeBits> table = std::move(filled);
    const FifthsOfValues fifths(map);
    const unsigned width = 1u << bits;
    if constexpr (Size == 4 && Count == 5) {
        if (tuples.shape == TupleShape::Mix) {
            // Every choice of four positions is the five with one left out:
            // its code joins what stands before the gap and what stands
            // after it.
            auto exact = [map, bits, table](const uint8_t* n) -> bool {
                uint32_t v[kMainCount];
                for (int i = 0; i < kMainCount; ++i)
                    v[i] = map[n[i]];
                const uint32_t head1 = v[0], head2 = head1 << bits | v[1], head3 = head2 << bits | v[2],
                               head4 = head3 << bits | v[3];
                const uint32_t tail3 = v[4], tail2 = v[3] << bits | tail3, tail1 = v[2] << (2 * bits) | tail2;
                const uint32_t tail0 = v[1] << (3 * bits) | tail1;
                // All five looked up without a branch between them: the
                // answers are joined as integers, not as conditions.
                return (unsigned{table->test(head4)} | unsigned{table->test(head3 << bits | tail3)}
                        | unsigned{table->test(head2 << (2 * bits) | tail2)}
                        | unsigned{table->test(head1 << (3 * bits) | tail1)} | unsigned{table->test(tail0)})
                       != 0;
            };
            if (bits > 6)
                return makeCombFilter([exact](const TComb& c) { return exact(c.n.data()); });
            // Values of at most 6 bits: the completions of the four tuples
            // ending with the fifth number fit one word.
            return makeRunAnswersCombFilter(
                [map, bits, width, table, fifths](const uint8_t* n) {
                    const uint32_t v0 = map[n[0]], v1 = map[n[1]], v2 = map[n[2]], v3 = map[n[3]];
                    if (table->test(v0 << (3 * bits) | v1 << (2 * bits) | v2 << bits | v3))
                        return RunAnswers::all(true);
                    const auto ending = [&](uint32_t a, uint32_t b, uint32_t c) {
                        return table->range((a << (2 * bits) | b << bits | c) << bits, width);
                    };
                    return fifths(std::array<uint64_t, 1>{ending(v1, v2, v3) | ending(v0, v2, v3) | ending(v0, v1, v3)
                                                          | ending(v0, v1, v2)});
                },
                FifthsOfValues::indexOf, exact, RunIndex::RisesWithFifth);
        }
    }
    std::array<std::array<uint8_t, 4>, Count> positions{};
    std::copy_n(tuples.at.begin(), Count, positions.begin());
    // What a number adds to the code in each slot of a tuple, so a tuple's
    // code is Size loads and ORs.
    std::array<std::array<uint32_t, 256>, Size> slot{};
    for (int j = 0; j < Size; ++j)
        for (size_t n = 0; n < 256; ++n)
            slot[static_cast<size_t>(j)][n] = uint32_t{map[n]} << (bits * static_cast<unsigned>(Size - 1 - j));
    auto exact = [slot, positions, table](const uint8_t* n) -> bool {
        bool hit = false;
        for (const auto& at : positions) {
            uint32_t code = 0;
            for (size_t j = 0; j < Size; ++j)
                code |= slot[j][n[at[j]]];
            hit |= table->test(code);
        }
        return hit;
    };
    if (bits > 8)
        return makeCombFilter([exact](const TComb& c) { return exact(c.n.data()); });
    if (tuples.shape == TupleShape::Seq && Count == kMainCount + 1 - Size)
        // Neighbouring positions, tuple t from position t: known here, so a
        // run's values stay in registers.
        return makeRunAnswersCombFilter(
            [map, bits, table, fifths](const uint8_t* n) {
                return denseRunAnswers<Size, Count>(
                    n, map, [](size_t t, size_t j) { return t + j; }, bits, *table, fifths);
            },
            FifthsOfValues::indexOf, exact, RunIndex::RisesWithFifth);
    return makeRunAnswersCombFilter(
        [map, bits, positions, table, fifths](const uint8_t* n) {
            return denseRunAnswers<Size, Count>(
                n, map, [&positions](size_t t, size_t j) -> size_t { return positions[t][j]; }, bits, *table, fifths);
        },
        FifthsOfValues::indexOf, exact, RunIndex::RisesWithFifth);
}

// Every choice of two or three positions, as "some earlier value (pair)
// has a selected follower among the later values": one mask per first
// value (pair), the set of the values that follow it in a selected tuple.
// What the first four numbers decide is worked out once per run of
// combinations sharing them: whether a tuple among them is selected, and the
// set of last values that would complete one (the masks of the earlier
// values or pairs joined), as the run's answers by its fifth number. Values
// from 128 on (only damaged combinations reach them) go to the exact
// tuple-by-tuple test.
//
// The masks of the values (pairs) among the first three, and whether a
// tuple within them is selected, are kept across the runs that share those
// numbers: a run then joins the fourth's masks, and the fourth is selected
// when it follows any of the first three's.
template <int Size>
std::unique_ptr<CombFilter> mixMaskFilter(const TupleValueMap& map, const TStatDrawArray& selected,
                                          std::unique_ptr<CombFilter> exact)
{
    constexpr size_t kRows = Size == 2 ? 128 : 128 * 128;
    auto filled = std::make_shared<std::vector<ValueBits>>(kRows);
    for (const TStatDrawItem& it : selected) {
        if (!tupleCanYield(it.Key, Size))
            continue;
        const unsigned a = it.Key.K(1), b = it.Key.K(2), c = it.Key.K(3);
        if (a >= 128 || b >= 128 || c >= 128)
            continue;
        if constexpr (Size == 2)
            (*filled)[a].set(b);
        else
            (*filled)[a * 128 + b].set(c);
    }
    const std::shared_ptr<const std::vector<ValueBits>> rows = std::move(filled);
    struct FirstThree {
        ValueBits follow;  // the values that follow a value (pair) of the first three
        bool hit = false;  // a tuple within the first three is selected
        bool fits = false; // all three values below 128
    };
    auto threeFor = [map, rows](const uint8_t* n) {
        const ValueBits* follow = rows->data();
        const unsigned v0 = map[n[0]], v1 = map[n[1]], v2 = map[n[2]];
        FirstThree three;
        three.fits = ((v0 | v1 | v2) & 0x80) == 0;
        if (!three.fits)
            return three;
        if constexpr (Size == 2) {
            // Joined as integers: three lookups, no branch between them.
            three.hit = (unsigned{follow[v0].has(v1)} | unsigned{follow[v0].has(v2)} | unsigned{follow[v1].has(v2)}) != 0;
            three.follow = follow[v0] | follow[v1] | follow[v2];
        } else {
            three.hit = follow[v0 * 128 + v1].has(v2);
            three.follow = follow[v0 * 128 + v1] | follow[v0 * 128 + v2] | follow[v1 * 128 + v2];
        }
        return three;
    };
    auto answersFor = [map, rows, fifths = FifthsOfValues(map)](const FirstThree& three, const uint8_t* n) {
        const ValueBits* follow = rows->data();
        const unsigned v3 = map[n[3]];
        if (!three.fits || v3 >= 128)
            return RunAnswers{};
        if (three.hit || three.follow.has(v3))
            return RunAnswers::all(true);
        ValueBits completes = three.follow;
        if constexpr (Size == 2) {
            completes = completes | follow[v3];
        } else {
            const unsigned v0 = map[n[0]], v1 = map[n[1]], v2 = map[n[2]];
            completes = completes | follow[v0 * 128 + v3] | follow[v1 * 128 + v3] | follow[v2 * 128 + v3];
        }
        return fifths(std::array<uint64_t, 2>{completes.lo, completes.hi});
    };
    return makeStagedRunAnswersCombFilter(threeFor, answersFor, FifthsOfValues::indexOf, ExactThrough{std::move(exact)},
                                          RunIndex::RisesWithFifth);
}

// The dense filter with the number of tuples fixed, so that its loop unrolls.
template <int Size>
std::unique_ptr<CombFilter> denseFilter(const TupleValueMap& map, const PositionTuples& tuples,
                                        const TStatDrawArray& selected, unsigned bits)
{
    switch (tuples.count) {
    case 0: return makeCombFilter([](const TComb&) { return false; });
    case 1: return denseTupleFilter<Size, 1>(map, tuples, selected, bits);
    case 2: return denseTupleFilter<Size, 2>(map, tuples, selected, bits);
    case 3: return denseTupleFilter<Size, 3>(map, tuples, selected, bits);
    case 4: return denseTupleFilter<Size, 4>(map, tuples, selected, bits);
    case 5: return denseTupleFilter<Size, 5>(map, tuples, selected, bits);
    case 10: return denseTupleFilter<Size, 10>(map, tuples, selected, bits);
    default:
        // No shape gives another count; the plain test keeps any other exact.
        return makeCombFilter([map, tuples, selected](const TComb& c) {
            uint8_t v[kMainCount];
            for (int i = 0; i < kMainCount; ++i)
                v[i] = map[c.n[static_cast<size_t>(i)]];
            return tupleMatches(v, tuples, selected);
        });
    }
}

}  // namespace

std::unique_ptr<CombFilter> tupleFilter(const TupleValueMap& map, const PositionTuples& tuples,
                                        const TStatDrawArray& selected)
{
    const unsigned bits = valueBits(map);
    const bool mix = tuples.shape == TupleShape::Mix;
    const bool dense = bits * static_cast<unsigned>(tuples.size) <= 24;
    switch (tuples.size) {
    case 1: return denseFilter<1>(map, tuples, selected, bits);
    case 2:
        if (mix)
            return mixMaskFilter<2>(map, selected, denseFilter<2>(map, tuples, selected, bits));
        return denseFilter<2>(map, tuples, selected, bits);
    case 3:
        if (mix)
            return mixMaskFilter<3>(map, selected, denseFilter<3>(map, tuples, selected, bits));
        return denseFilter<3>(map, tuples, selected, bits);
    case 4:
        return dense ? denseFilter<4>(map, tuples, selected, bits) : quadTupleFilter(map, tuples, selected);
    default: return makeCombFilter([](const TComb&) { return false; });
    }
}

}  // namespace zircon
