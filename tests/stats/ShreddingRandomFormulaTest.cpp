// Random formulas with functions against the extended evaluation, one
// combination at a time: the values of a list (block path, pieces per run
// and per fifth number), the values of a list in classes whose pieces are
// shared wherever a class's combinations lie, and the values and answers a
// filter pass keeps.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stats/RunOrderAgreement.h"
#include "stats/ShreddingFormula.h"
#include "stats/ShreddingValueCache.h"

using namespace zircon;

namespace {

using Row = std::array<uint8_t, 5>;
const Row kP = {5, 12, 33, 45, 69};
const Row kT = {7, 8, 9, 10, 11};

// A formula of sums, differences, products and quotients of the numbers,
// the earlier draws and constants, with functions over some of its parts;
// the fifth number stands beside the others often, so that most formulas
// run in pieces.
class FormulaMaker {
public:
    explicit FormulaMaker(uint32_t seed) : m_random(seed) {}

    std::string make() { return expression(3); }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string leaf()
    {
        switch (pick(6)) {
        case 0: return "n5";
        case 1: return "p" + std::to_string(1 + pick(5));
        case 2: return "t" + std::to_string(1 + pick(5));
        case 3: return std::to_string(1 + pick(9)) + (pick(3) == 0 ? ".5" : "");
        default: return "n" + std::to_string(1 + pick(4));
        }
    }

    std::string expression(int depth)
    {
        if (depth == 0 || pick(4) == 0)
            return leaf();
        static const char* const kFunctions[] = {"LN", "SQRT", "SIN", "COS", "ABS", "SQR", "EXP", "ARCTAN", "FRAC"};
        static const char* const kOperators[] = {"+", "-", "*", "/"};
        if (pick(3) == 0) {
            const char* f = kFunctions[pick(static_cast<int>(std::size(kFunctions)))];
            // EXP of a large part overflows: its argument is kept small.
            const std::string inner = std::string(f) == "EXP" ? leaf() + "/" + leaf() : expression(depth - 1);
            return std::string(f) + "(" + inner + ")";
        }
        return "(" + expression(depth - 1) + kOperators[pick(4)] + expression(depth - 1) + ")";
    }

    std::mt19937 m_random;
};

bool selected(const std::vector<uint64_t>& bits, int32_t v)
{
    return (bits[static_cast<size_t>(v) >> 6] >> (v & 63) & 1) != 0;
}

// Every fast path over both lists against the extended evaluation; true
// when the values a pass keeps are kept by whole parts.
bool expectExtendedValues(const std::string& text, int digits, const std::vector<const std::vector<TComb>*>& lists,
                          uint64_t seed)
{
    SCOPED_TRACE(text);
    const ShreddingFormula f(QString::fromStdString(text), digits);
    EXPECT_TRUE(f.compiled());
    int32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    std::vector<uint64_t> bits(static_cast<size_t>(scale + 63) / 64);
    std::mt19937_64 random(seed);
    for (uint64_t& word : bits)
        word = random();
    const ShreddingValueCache values(f, kP.data(), kT.data());
    const ShreddingValueCache answers(f, kP.data(), kT.data(), bits);
    for (const std::vector<TComb>* list : lists) {
        const size_t n = list->size();
        // Classes by the first four numbers: a class's combinations lie
        // apart in a shuffled list.
        std::map<std::array<uint8_t, 4>, uint32_t> classes;
        std::vector<uint32_t> classOf(n);
        for (size_t i = 0; i < n; ++i) {
            const std::array<uint8_t, 4> head = {(*list)[i].n[0], (*list)[i].n[1], (*list)[i].n[2], (*list)[i].n[3]};
            classOf[i] = classes.emplace(head, static_cast<uint32_t>(classes.size() * 3)).first->second;
        }
        std::vector<int32_t> plain(n + 1, -7);
        std::vector<int32_t> byClass(n + 1, -7);
        std::vector<int32_t> shortByClass(40, -7);
        std::vector<int32_t> kept(n + 1, -7);
        std::vector<uint8_t> matched(n + 1, 0xA5);
        f.values(list->data(), n, kP.data(), kT.data(), plain.data());
        f.valuesByClass(list->data(), n, kP.data(), kT.data(), classOf.data(), byClass.data());
        // Shorter than a block of lanes: the extended pieces alone.
        f.valuesByClass(list->data(), 39, kP.data(), kT.data(), classOf.data(), shortByClass.data());
        for (size_t from = 0; from < n; from += 977) {
            const size_t m = std::min<size_t>(977, n - from);
            values.values(list->data() + from, m, kept.data() + from);
            answers.answers(list->data() + from, m, matched.data() + from);
        }
        EXPECT_EQ(plain[n], -7);
        EXPECT_EQ(byClass[n], -7);
        EXPECT_EQ(shortByClass[39], -7);
        EXPECT_EQ(kept[n], -7);
        EXPECT_EQ(matched[n], 0xA5);
        size_t wrong = 0;
        std::string first;
        for (size_t i = 0; i < n; ++i) {
            const int32_t exact = f.extendedValue((*list)[i].n.data(), kP.data(), kT.data());
            const bool bad = plain[i] != exact || byClass[i] != exact || kept[i] != exact
                             || (i < 39 && shortByClass[i] != exact) || matched[i] != (selected(bits, exact) ? 1 : 0);
            if (bad && wrong++ == 0)
                first = "at " + std::to_string(i) + ": " + std::to_string(exact) + " extended, "
                        + std::to_string(plain[i]) + " " + std::to_string(byClass[i]) + " " + std::to_string(kept[i])
                        + " " + std::to_string(matched[i]);
        }
        EXPECT_EQ(wrong, 0u) << first;
    }
    return values.keeps();
}

}  // namespace

TEST(ShreddingRandomFormulas, EveryFastPathGivesTheExtendedValues)
{
    const std::vector<TComb> inOrder = agreement::runOrderSample(6000, 23);
    std::vector<TComb> shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(23));
    FormulaMaker maker(2026);
    size_t inPieces = 0;
    for (int k = 0; k < 120; ++k) {
        // Every third formula as on a CPU without the vector loops.
        std::optional<agreement::WithoutLanes> plainLoops;
        if (k % 3 == 2)
            plainLoops.emplace();
        inPieces += expectExtendedValues(maker.make(), 1 + k % 5, {&inOrder, &shuffled}, static_cast<uint64_t>(k)) ? 1 : 0;
    }
    // Most random formulas have whole parts to keep values by.
    EXPECT_GT(inPieces, 60u);
}

// Intermediate results far out of the double path's range: below it, a
// product of two of them would lose bits to underflow, which the error-free
// transformations cannot see; above it, one would overflow. The lanes that
// meet them are left to the extended evaluation.
TEST(ShreddingRandomFormulas, ResultsOutOfRangeGoToTheExtendedEvaluation)
{
    const std::vector<TComb> inOrder = agreement::runOrderSample(3000, 5);
    // Each constant lies within the range; its products and quotients leave
    // it, down to where a double underflows to 0 or up to where it
    // overflows.
    const std::string down = "*1e-50*1e-50*1e-50*1e-50*1e-50*1e-50*1e-50";
    const std::string up = "*1e50*1e50*1e50*1e50*1e50*1e50*1e50";
    const std::string under = "/1e50/1e50/1e50/1e50/1e50/1e50/1e50";
    for (const std::string& text : {"n1/7" + down + up + "+n5", "(n1+n5)/(n2+n5)" + down + up,
                                    "(n1-n5)/7" + under + up, "(n2+n5)/7" + up + under,
                                    "(n1+n5)/7+n3" + down + "*1e-50"})
        expectExtendedValues(text, 4, {&inOrder}, 7);
}
