/*
 * Checks how filter texts become filter variants. Each text is parsed with ParseFilterItem against
 * the default registry. GenerateVariants then builds the full list of variants, while
 * FilterVariants validates the items, counts the variants and maps an index to each filter's
 * choice without building them. The tests fix the order of expansion, the text VariantText
 * renders, and the errors thrown for malformed lists or for totals over kMaxFilterVariants.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/Error.h"
#include "scripts/FilterVariants.h"
#include "support/DefaultRegistry.h"

using namespace zircon;
using zircon::test::defaultRegistry;

namespace {

// Parses every text in order, empty ones included, so each item sits at the same index as its
// text.
std::vector<TFilterItem> items(const QStringList& texts)
{
    std::vector<TFilterItem> out;
    for (const QString& t : texts)
        out.push_back(ParseFilterItem(t, defaultRegistry()));
    return out;
}

// (window length, condition value) of each variant's part `k`.
std::vector<std::pair<int, QString>> partsAt(const std::vector<TFilterVar>& variants, int k)
{
    std::vector<std::pair<int, QString>> out;
    // k is not checked, so every variant must have more than k parts.
    for (const TFilterVar& v : variants)
        out.emplace_back(v.parts[static_cast<size_t>(k)].windowLength, v.parts[static_cast<size_t>(k)].conditionValue);
    return out;
}

}  // namespace

TEST(FilterVariants, ThresholdModesExpandEveryValueWithTheLengthVaryingSlower)
{
    // NUMS:10-30;10 gives the lengths 10, 20 and 30, and LMV:2;3 gives two values, so there are 3
    // x 2 = 6 variants with the value changing fastest.
    const auto v = GenerateVariants(items({QStringLiteral("TMF1#NUMS:10-30;10#LMV:2;3#SF:0")}), defaultRegistry());
    using P = std::pair<int, QString>;
    EXPECT_EQ(partsAt(v, 0), (std::vector<P>{{10, "2"}, {10, "3"}, {20, "2"}, {20, "3"}, {30, "2"}, {30, "3"}}));
    for (const TFilterVar& var : v) {
        EXPECT_EQ(var.activeCount(), 1);
        // In a threshold mode each variant tests one value, so the shown value is the condition
        // itself.
        EXPECT_EQ(var.parts[0].displayValue, var.parts[0].conditionValue);
    }
}

TEST(FilterVariants, ListModesTestTheWholeNormalisedListInOneVariant)
{
    const auto v = GenerateVariants(items({QStringLiteral("TMF1#NUMS:10-30;10#LDV: 2 ; 3 #SF:0")}), defaultRegistry());
    using P = std::pair<int, QString>;
    // All three lengths test the same list, with the inner spaces of " 2 ; 3 " dropped and ";"
    // turned into ",".
    EXPECT_EQ(partsAt(v, 0), (std::vector<P>{{10, "2,3"}, {20, "2,3"}, {30, "2,3"}}));
    // The shown text only loses its outer spaces.
    EXPECT_EQ(v[0].parts[0].displayValue, QStringLiteral("2 ; 3"));
    // LNO keeps its text as written and needs no values.
    const auto all = GenerateVariants(items({QStringLiteral("TMF1#NUMS:5;7#LNO:#SF:0")}), defaultRegistry());
    // NUMS:5;7 gives the two lengths 5 and 7, so there are two variants.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].parts[0].windowLength, 7);
}

TEST(FilterVariants, FilterOneVariesSlowestAndTheCountIsTheProduct)
{
    const auto filters = items({QStringLiteral("TMF1#NUMS:10;20#CMV:1;2;3#SF:0"), QString(),
                                QStringLiteral("BSD3#EVEN:50#CDV:1;2#ST:2"), QStringLiteral("TMF1#SUMS:5-9;2#LNO:#SF:0")});
    const FilterVariants variants(filters, defaultRegistry());
    // Of the four texts only the empty second one is skipped.
    EXPECT_EQ(variants.filterCount(), 3) << "the empty filter is skipped";
    // 2 lengths x 3 CMV values = 6, one variant for the single EVEN length with its CDV list, and
    // 3 lengths (5, 7, 9) for SUMS.
    EXPECT_EQ(variants.count(), 6u * 1u * 3u);
    const auto all = GenerateVariants(filters, defaultRegistry());
    ASSERT_EQ(all.size(), 18u);
    // Walking the variants in order is counting in mixed radix (6, 1, 3):
    // the last filter changes every step, the first every third.
    for (size_t i = 0; i < all.size(); ++i) {
        const auto choices = variants.choices(i);
        // Example: i = 4 gives the choices (1, 0, 1).
        EXPECT_EQ(choices[0], i / 3);
        EXPECT_EQ(choices[1], 0u);
        EXPECT_EQ(choices[2], i % 3);
        // The empty filter takes no slot, so part 2 holds the SUMS filter and part 3 is inactive.
        EXPECT_EQ(all[i].parts[2].windowLength, 5 + 2 * static_cast<int>(i % 3));
        // Choices 0-2 of the first filter use length 10 and choices 3-5 use length 20, so i / 3 <
        // 3 means i < 9.
        EXPECT_EQ(all[i].parts[0].windowLength, i < 9 ? 10 : 20);
        EXPECT_EQ(all[i].parts[1].conditionValue, QStringLiteral("1,2"));
        EXPECT_FALSE(all[i].parts[3].active);
    }
    // all[4] is choice 1 of the first filter (length 10, CMV value 2) and choice 1 of SUMS (length
    // 7). The parts are joined by " + ", with the digit after the first word left out.
    EXPECT_EQ(VariantText(all[4], defaultRegistry()),
              QStringLiteral("TMF#NUMS:10#CMV:2#SF:0 + BSD#EVEN:50#CDV:1;2#ST:2 + TMF#SUMS:7#LNO:#SF:0"));
}

TEST(FilterVariants, OwnCoefficientsAreRenderedAndTheSortColumnIsNot)
{
    const auto v = GenerateVariants(items({QStringLiteral("BMD8#EVEN:100#WMV:3#SC:10#0.5:-1:2:1:0")}),
                                    defaultRegistry());
    ASSERT_EQ(v.size(), 1u);
    // The digit after BMD is read as the sort column and is not written back.
    EXPECT_EQ(v[0].parts[0].sortColumn, 8);
    EXPECT_EQ(VariantText(v[0], defaultRegistry()), QStringLiteral("BMD#EVEN:100#WMV:3#SC:10#0.5:-1:2:1:0"));
}

TEST(FilterVariants, BadListsAndTooManyVariantsAreRefusedBeforeAnythingIsBuilt)
{
    struct Case {
        const char* filter;
        const char* message;
    };
    // The first case checks the whole message, including the filter text. The others check only
    // its start: an empty length list, a non-number, a zero length, an empty LMV list and a
    // non-numeric LDV.
    const Case cases[] = {
        {"TMF1#NUMS:#LMV:2#SF:0", "Некорректное описание фильтра: TMF1#NUMS:#LMV:2#SF:0!"},
        {"TMF1#NUMS:abc#LMV:2#SF:0", "Некорректное описание фильтра"},
        {"TMF1#NUMS:0;10#LMV:2#SF:0", "Некорректное описание фильтра"},
        {"TMF1#NUMS:10#LMV:#SF:0", "Некорректное описание фильтра"},
        {"TMF1#NUMS:10#LDV:x#SF:0", "Некорректное описание фильтра"},
    };
    for (const Case& c : cases) {
        try {
            // Building FilterVariants is enough to validate the items; the object is thrown away.
            FilterVariants(items({QString::fromUtf8(c.filter)}), defaultRegistry());
            ADD_FAILURE() << c.filter << " was taken";
        } catch (const Error& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.message))) << c.filter << ": " << e.text().toStdString();
        }
    }
    // 1000 x 1000 x 2 variants: counted, not built.
    const auto huge = items({QStringLiteral("TMF1#NUMS:1-1000;1#LMV:1#SF:0"),
                             QStringLiteral("TMF1#EVEN:1-1000;1#LMV:1#SF:0"),
                             QStringLiteral("TMF1#SUMS:1;2#LMV:1#SF:0")});
    try {
        FilterVariants(huge, defaultRegistry());
        ADD_FAILURE() << "two million variants were taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Вы задали слишком много вариантов фильтров")));
        // The message carries the total, 1000 x 1000 x 2.
        EXPECT_TRUE(e.text().contains(QStringLiteral("2000000")));
    }
    // Blank and whitespace-only texts give no filters, so the count is 0 and nothing is thrown.
    EXPECT_EQ(FilterVariants(items({QString(), QStringLiteral("  ")}), defaultRegistry()).count(), 0u);

    // The limit itself: 1000 x 1000 is taken, 101 x 9901 = 1,000,001 is not.
    EXPECT_EQ(FilterVariants(items({QStringLiteral("TMF1#NUMS:1-1000;1#LMV:1#SF:0"),
                                    QStringLiteral("TMF1#EVEN:1-1000;1#LMV:1#SF:0")}),
                             defaultRegistry())
                  .count(),
              kMaxFilterVariants);
    try {
        FilterVariants(items({QStringLiteral("TMF1#NUMS:1-101;1#LMV:1#SF:0"),
                              QStringLiteral("TMF1#EVEN:1-9901;1#LMV:1#SF:0")}),
                       defaultRegistry());
        ADD_FAILURE() << "1,000,001 variants were taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("1000001"))) << e.text().toStdString();
    }
}
