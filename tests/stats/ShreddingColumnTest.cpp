// The value column of a shredding formula over no earlier draw: its values
// against the formula evaluated per combination, the rank it is read by, its
// file beside the prefetch file (kept only while whole and of the formula in
// force), the filter that reads it and the prefetch counts taken from it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/DataDir.h"
#include "core/Enumeration.h"
#include "stats/CombLanes.h"
#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/Prefetch.h"
#include "stats/families/Shredding.h"
#include "stats/families/ShreddingColumn.h"
#include "support/TempDir.h"

using namespace zircon;

namespace {

struct FormulaCase {
    const char* formula;
    int digits;
};

// One of each kind: the defaults, three and five digits (two and three bytes
// a value), a formula evaluated from its text with the digits put in (2n1),
// one with functions, one that fails for some combinations (a division by
// zero gives 0) and one that is always whole (always 0).
const FormulaCase kFormulas[] = {
    {"(n1+n2+n3)/(n4+n5)", 2}, {"(n4+n5)/(n1+n2+n3)", 2},   {"(n1+n2)/(n3+n4+n5)", 3},
    {"SQRT(n1*n2)/(n3+1)", 5}, {"2n1/(n2+n3)", 2},          {"LN(n5)*PI-ARCTAN(n2/n4)", 4},
    {"n1/(n2-n1-1)", 2},       {"n1*n2-n3", 1},
};

std::string nameOf(const FormulaCase& c)
{
    return std::string(c.formula) + " with " + std::to_string(c.digits) + " digits";
}

// A registry holding SHR1..SHR3 with the given first formula.
struct ShreddingRegistry : test::Registry {
    explicit ShreddingRegistry(const FormulaCase& c) : Registry(TDrawsArray{})
    {
        list.setRegistrationTable({&TstShreddingStat::Class});
        list.Formula1 = QString::fromUtf8(c.formula);
        list.Formula1Digits = static_cast<uint8_t>(c.digits);
        list.RegisterAll();
    }
    int first() const { return list.FindCode(QStringLiteral("SHR1")); }
};

}  // namespace

TEST(ShreddingColumn, RankOfEveryCombinationAndNoneForOthers)
{
    const RankTables& t = rankTables();
    uint32_t expected = 0;
    size_t wrong = 0;
    forEachComb([&](const TComb& c) {
        wrong += ascendingRank(c, t) != expected ? 1 : 0;
        ++expected;
    });
    EXPECT_EQ(expected, static_cast<uint32_t>(kFullSetSize));
    EXPECT_EQ(wrong, 0u);
    const TComb others[] = {
        {{2, 1, 3, 4, 5}},  {{1, 2, 3, 5, 4}},   {{1, 1, 2, 3, 4}},     {{0, 1, 2, 3, 4}},
        {{1, 2, 3, 4, 70}}, {{65, 66, 67, 68, 255}}, {{5, 4, 3, 2, 1}}, {{0, 0, 0, 0, 0}},
    };
    for (const TComb& c : others)
        EXPECT_EQ(ascendingRank(c, t), static_cast<uint32_t>(kFullSetSize)) << agreement::combText(c);
}

// Every value of the column is the formula's value of the combination of
// that rank (the prepared formula over the whole set, the plain text
// replacement on a random sample).
TEST(ShreddingColumn, ValuesEqualTheFormulaOnTheWholeSet)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<uint32_t> anyRank(0, static_cast<uint32_t>(kFullSetSize) - 1);
    for (const FormulaCase& fc : kFormulas) {
        SCOPED_TRACE(nameOf(fc));
        const ShreddingFormula formula(QString::fromUtf8(fc.formula), fc.digits);
        ASSERT_FALSE(formula.usesPreviousDraws());
        const std::shared_ptr<const ShreddingColumn> column = ShreddingColumn::build(formula, 2);
        EXPECT_EQ(column->width(), fc.digits <= 2 ? 1 : fc.digits <= 4 ? 2 : 3);
        size_t wrong = 0;
        uint32_t rank = 0;
        forEachComb([&](const TComb& c) {
            wrong += column->value(rank++) != formula.value(c.n.data(), nullptr, nullptr) ? 1 : 0;
        });
        EXPECT_EQ(wrong, 0u);
        for (int i = 0; i < 2000; ++i) {
            const uint32_t r = anyRank(rng);
            const TComb c = combUnrank(r);
            ASSERT_EQ(column->value(r), EvalCombFormula(c.n.data(), nullptr, nullptr, fc.digits,
                                                        QString::fromUtf8(fc.formula)))
                << agreement::combText(c);
        }
    }
}

TEST(ShreddingColumn, FileKeptOnlyWhileWholeAndOfTheFormula)
{
    const ShreddingFormula formula(QStringLiteral("(n1+n2)/(n3+n4+n5)"), 3);
    const std::shared_ptr<const ShreddingColumn> column = ShreddingColumn::build(formula, 0);
    const QByteArray good = column->encode();
    const std::shared_ptr<const ShreddingColumn> back = ShreddingColumn::decode(good, formula.text(), 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_TRUE(std::equal(back->data(), back->data() + size_t{kFullSetSize} * 2, column->data()));

    struct Damage {
        const char* name;
        QByteArray bytes;
        QString formula;
        int digits;
    };
    const auto flipped = [&](qsizetype at) {
        QByteArray b = good;
        b[at] = static_cast<char>(b[at] ^ 0x10);
        return b;
    };
    const Damage damages[] = {
        {"another formula", good, QStringLiteral("(n1+n2)/(n3+n4+n4)"), 3},
        {"the same formula written otherwise", good, QStringLiteral("(n1+n2)/(n3+n4+n5) "), 3},
        {"other digits", good, formula.text(), 4},
        {"cut short", good.left(good.size() - 1), formula.text(), 3},
        {"a byte too many", good + QByteArray(1, '\0'), formula.text(), 3},
        {"header only", good.left(40), formula.text(), 3},
        {"empty", QByteArray(), formula.text(), 3},
        {"a value changed", flipped(good.size() / 2), formula.text(), 3},
        {"the last value changed", flipped(good.size() - 1), formula.text(), 3},
        {"the checksum changed", flipped(24 + formula.text().toUtf8().size() + 2), formula.text(), 3},
        {"the magic changed", flipped(0), formula.text(), 3},
    };
    for (const Damage& d : damages)
        EXPECT_FALSE(ShreddingColumn::decode(d.bytes, d.formula, d.digits)) << d.name;
}

// The columns of the run: built once and written beside the prefetch file,
// read back from it in a later run, built again when the formula changed or
// the file is damaged.
TEST(ShreddingColumn, ColumnsOfTheRunAndTheirFiles)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("Zircon_5x69_SHR2.dfv"));
    ShreddingColumns& columns = ShreddingColumns::instance();
    columns.clearMemory();
    const ShreddingFormula a(QStringLiteral("(n1+n2+n3)/(n4+n5)"), 2);
    const ShreddingFormula b(QStringLiteral("(n4+n5)/(n1+n2+n3)"), 2);

    // Known to a reader only: built and kept in memory, never written.
    columns.setFile(2, path, false);
    EXPECT_FALSE(columns.find(2, a));
    const std::shared_ptr<const ShreddingColumn> built = columns.obtain(2, a);
    EXPECT_FALSE(QFileInfo::exists(path));
    // A writer knows it: the column in memory goes to the file.
    columns.setFile(2, path, true);
    EXPECT_EQ(columns.obtain(2, a), built);
    ASSERT_TRUE(QFileInfo::exists(path));
    columns.setFile(2, path, false);  // a reader later does not take that away
    EXPECT_EQ(columns.obtain(2, a), built);  // from memory

    columns.clearMemory();
    const std::shared_ptr<const ShreddingColumn> read = columns.find(2, a);
    ASSERT_TRUE(read);
    EXPECT_NE(read, built);
    EXPECT_TRUE(std::equal(read->data(), read->data() + kFullSetSize, built->data()));

    // Another formula: the file is not taken, the column is built and replaces it.
    EXPECT_FALSE(columns.find(2, b));
    const std::shared_ptr<const ShreddingColumn> other = columns.obtain(2, b);
    EXPECT_EQ(other->value(0), b.value(firstComb().n.data(), nullptr, nullptr));
    columns.clearMemory();
    EXPECT_FALSE(columns.find(2, a));
    EXPECT_TRUE(columns.find(2, b));

    // A damaged file is built again, and the new file is whole.
    columns.clearMemory();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() - 100));
    }
    EXPECT_FALSE(columns.find(2, b));
    const std::shared_ptr<const ShreddingColumn> rebuilt = columns.obtain(2, b);
    EXPECT_TRUE(std::equal(rebuilt->data(), rebuilt->data() + kFullSetSize, other->data()));
    columns.clearMemory();
    EXPECT_TRUE(columns.find(2, b));
    columns.setFile(2, QString());
    columns.clearMemory();
}

// The prepared filter reading the column answers as CombMatches over the
// whole set (every combination for the default formula, every 13th for one
// of four-byte values) and over combinations in other orders and out of
// range.
TEST(ShreddingColumn, FilterEqualsCombMatchesOnTheWholeSet)
{
    ShreddingColumns::instance().clearMemory();
    for (const auto& [fc, step] : {std::pair{kFormulas[0], 1}, std::pair{kFormulas[3], 13}}) {
        SCOPED_TRACE(nameOf(fc));
        ShreddingRegistry reg(fc);
        const std::unique_ptr<TCustomStat> stat = reg.list.CreateStat(reg.first());
        TStatDrawArray selected;
        TStatDrawItem item;
        item.Count = 1;
        // Every third value the formula can give (every 997th of five digits,
        // values past 65,535 among them).
        const int32_t scale = fc.digits == 2 ? 100 : 100000;
        for (int32_t v = 0; v < scale; v += fc.digits == 2 ? 3 : 997) {
            item.Key = shreddingKey(v);
            selected.AddValue(item, false);
        }
        std::vector<TComb> full(static_cast<size_t>(kFullSetSize));
        fillFullSet(full.data());
        std::vector<TComb> combs;
        for (size_t i = 0; i < full.size(); i += static_cast<size_t>(step))
            combs.push_back(full[i]);
        std::mt19937 rng(3);
        for (size_t i = 0; i < 50000; ++i) {
            TComb c = full[i * 97];
            std::shuffle(c.n.begin(), c.n.end(), rng);
            if (i % 5 == 0)
                c.n[i % 5] = static_cast<uint8_t>(70 + i % 100);
            combs.push_back(c);
        }
        stat->LoadDraws(-1, -1, true);
        const std::unique_ptr<CombFilter> filter = stat->PrepareFilter(selected, -1, true, false);
        std::vector<uint8_t> matched(combs.size());
        filter->match(combs.data(), combs.size(), matched.data());
        size_t wrong = 0;
        size_t kept = 0;
        for (size_t i = 0; i < combs.size(); ++i) {
            const bool plain = stat->CombMatches(combs[i], selected, -1, true, false);
            kept += plain ? 1 : 0;
            wrong += (matched[i] != 0) != plain ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_GT(kept, 0u);
        EXPECT_LT(kept, combs.size());
    }
}

// The prefetch file built from the column holds what the walk over the full
// set counts, and leaves the column file beside it.
// The 32-at-a-time read takes a block only when its combinations are 32
// consecutive ones of the full set; a block with one skipped, repeated,
// swapped or damaged goes back to the filter's own test (here: 2).
TEST(ShreddingColumn, BlocksAreReadAtOnceOnlyWhenTheyFollowTheFullSet)
{
    if (!combLanesInUse())
        GTEST_SKIP() << "this CPU has no AVX2";
    const ShreddingFormula formula(QStringLiteral("n1*n2-n3"), 2);
    const std::shared_ptr<const ShreddingColumn> column = ShreddingColumn::build(formula, 2);
    ASSERT_EQ(column->width(), 1);
    std::array<uint8_t, 256> byValue{};
    for (size_t v = 0; v < byValue.size(); v += 3)
        byValue[v] = 1;
    constexpr uint32_t kNone = ~0u;  // a damaged record: no rank
    const uint32_t last = static_cast<uint32_t>(kFullSetSize) - 1;
    struct Case {
        const char* name;
        uint32_t from;
        void (*edit)(std::vector<uint32_t>&);
    };
    const Case cases[] = {
        {"untouched", 123456, [](std::vector<uint32_t>&) {}},
        {"the end of the full set", last - 95, [](std::vector<uint32_t>&) {}},
        {"one skipped", 5000, [](std::vector<uint32_t>& r) { r.erase(r.begin() + 40); }},
        {"one repeated", 5000, [](std::vector<uint32_t>& r) { r[40] = r[39]; }},
        {"two swapped", 5000, [](std::vector<uint32_t>& r) { std::swap(r[40], r[41]); }},
        {"one damaged", 5000, [](std::vector<uint32_t>& r) { r[63] = kNone; }},
        {"the last of a block moved on", 5000, [](std::vector<uint32_t>& r) { r[63] += 1; }},
        {"a block from the middle of another", 900000, [](std::vector<uint32_t>& r) { r[32] += 7; }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::vector<uint32_t> ranks(96);
        for (size_t k = 0; k < ranks.size(); ++k)
            ranks[k] = tc.from + static_cast<uint32_t>(k);
        tc.edit(ranks);
        ranks.resize(96 - 96 % 32);
        std::vector<TComb> combs;
        for (uint32_t r : ranks) {
            TComb c = combUnrank(r == kNone ? 77 : r);
            if (r == kNone)
                std::swap(c.n[1], c.n[2]);
            combs.push_back(c);
        }
        std::vector<uint8_t> matched(combs.size(), 0xA5);
        const auto mark = [](const void*, const TComb*, size_t count, uint8_t* out) { std::fill_n(out, count, 2); };
        EXPECT_EQ(matchConsecutiveBlocks(*column, byValue, combs.data(), combs.size(), matched.data(), mark, nullptr),
                  combs.size());
        for (size_t b = 0; b < combs.size(); b += 32) {
            bool consecutive = true;
            for (size_t k = 1; k < 32; ++k)
                consecutive = consecutive && ranks[b] != kNone && ranks[b + k] == ranks[b] + k;
            for (size_t k = 0; k < 32; ++k) {
                const uint8_t want = consecutive ? byValue[static_cast<size_t>(column->value(ranks[b + k]))] : 2;
                ASSERT_EQ(matched[b + k], want) << "block " << b / 32 << " combination " << k;
            }
        }
    }
}

TEST(ShreddingColumn, PrefetchCountsFromTheColumnEqualTheWalk)
{
    test::TempDir dir;
    for (const FormulaCase& fc : {kFormulas[1], kFormulas[3]}) {
        SCOPED_TRACE(nameOf(fc));
        ShreddingColumns::instance().clearMemory();
        ShreddingRegistry reg(fc);
        const QString path = dir.file(QStringLiteral("Zircon_5x69_SHR1.dfc"));
        const std::optional<PrefetchSource> fromColumn = createPrefetchFile(reg.list, reg.first(), path);
        const std::optional<PrefetchSource> walked = buildPrefetch(reg.list, reg.first());
        ASSERT_TRUE(fromColumn);
        ASSERT_TRUE(walked);
        EXPECT_EQ(*fromColumn, *walked);
        EXPECT_EQ(readPrefetchFile(path), walked);
        EXPECT_TRUE(QFileInfo::exists(shreddingColumnPath(path)));
    }
    ShreddingColumns::instance().setFile(1, QString());
    ShreddingColumns::instance().clearMemory();
}

// Building the prefetch file through the column reports its progress as the
// walk does, and a stop leaves neither file nor column behind.
TEST(ShreddingColumn, PrefetchFromTheColumnReportsProgressAndStops)
{
    test::TempDir dir;
    ShreddingColumns::instance().clearMemory();
    ShreddingRegistry reg(kFormulas[2]);
    const QString path = dir.file(QStringLiteral("Zircon_5x69_SHR1.dfc"));

    PrefetchCallbacks stopping;
    int calls = 0;
    stopping.progress = [&](int done, int total) {
        ++calls;
        return done < total / 3;
    };
    EXPECT_FALSE(createPrefetchFile(reg.list, reg.first(), path, stopping, 2));
    EXPECT_GE(calls, 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(shreddingColumnPath(path)));
    EXPECT_FALSE(ShreddingColumns::instance().find(1, ShreddingFormula(QString::fromUtf8(kFormulas[2].formula), 3)));

    PrefetchCallbacks watching;
    std::vector<int> seen;
    watching.progress = [&](int done, int total) {
        EXPECT_EQ(total, kFullSetSize);
        seen.push_back(done);
        return true;
    };
    ASSERT_TRUE(createPrefetchFile(reg.list, reg.first(), path, watching, 2));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), kFullSetSize);
    EXPECT_GE(seen.size(), 50u);
    EXPECT_LE(seen.size(), 101u);
    EXPECT_TRUE(QFileInfo::exists(shreddingColumnPath(path)));
    ShreddingColumns::instance().setFile(1, QString());
    ShreddingColumns::instance().clearMemory();
}
