/*
 * Checks the comparison used to sort list cells. Numbers compare by value and come ahead of texts,
 * empty cells and the dash. Texts compare without regard to letter case, and equal cells fall back
 * to their captions. A table checks each pair in both orders, and a brute-force loop checks
 * transitivity over a mixed set of cells.
 */
#include <gtest/gtest.h>

#include "core/SortCompare.h"

namespace zircon {
namespace {

// One table row: two cell texts, the captions that break ties, the expected sign, and the reason
// printed on failure.
struct CompareCase {
    const char* a;
    const char* b;
    const char* captionA;
    const char* captionB;
    int expected;  // sign of the result
    const char* why;
};

// Only the sign of a comparison is specified, so results are reduced to -1, 0 or 1 before they are
// checked.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// In the row "5" against "5,0" the cells are equal as numbers, so the captions "2" and "10"
// decide, compared as numbers: 2 before 10.
const CompareCase kCases[] = {
    {"2", "10", "", "", -1, "numbers compare by value, not as text"},
    {"10", "2", "", "", 1, "numbers compare by value, the other way"},
    {"2,5", "10", "", "", -1, "a comma is a decimal point"},
    {"2,5", "2.4", "", "", 1, "comma and point mix"},
    {"-3", "1", "", "", -1, "negative numbers"},
    {"1e3", "999", "", "", 1, "exponent form is a number"},
    {" 7 ", "10", "", "", -1, "spaces around a number are ignored"},
    {"abc", "ABD", "", "", -1, "texts ignore letter case"},
    {"Б", "а", "", "", 1, "Cyrillic texts ignore letter case"},
    {"10", "9a", "", "", -1, "a number comes before a text"},
    {"+3", "-", "", "", -1, "a number comes before the missing-value dash, whatever the characters"},
    {"-", "-2", "", "", 1, "the dash comes after a negative number"},
    {"nan", "1", "", "", 1, "nan is not taken for a number"},
    {"", "1", "", "", 1, "an empty text comes after a number"},
    {"5", "5,0", "2", "10", -1, "equal numbers fall back to the captions, as numbers"},
    {"x", "X", "b", "a", 1, "equal texts fall back to the captions"},
    {"x", "x", "same", "SAME", 0, "equal texts and equal captions"},
    {"1.2.3", "1.2.4", "", "", -1, "a dotted text is not a number"},
};

TEST(SortCompare, Table)
{
    for (const auto& c : kCases) {
        const int r = compareListTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.captionA),
                                       QString::fromUtf8(c.captionB));
        EXPECT_EQ(sign(r), c.expected) << c.why << ": \"" << c.a << "\" vs \"" << c.b << "\"";
        // The rule is antisymmetric, so a descending list is the exact reverse.
        const int back = compareListTexts(QString::fromUtf8(c.b), QString::fromUtf8(c.a),
                                          QString::fromUtf8(c.captionB), QString::fromUtf8(c.captionA));
        EXPECT_EQ(sign(back), -c.expected) << c.why << " (swapped)";
    }
}

// A sort needs a total order: on a mix of numbers, signed numbers and texts
// the rule must be transitive for every triple, or the table's order would
// depend on the sort's inner steps.
TEST(SortCompare, IsTransitiveOnMixedCells)
{
    // Thirteen cells give 13 x 13 x 13 = 2197 ordered triples, repeats included, so equal pairs
    // are covered too.
    const char* cells[] = {"+3", "-", "-2", "10", "2,5", "abc", "ABC", "", "0", "-0.5", "nan", "x1", " 7 "};
    for (const char* a : cells)
        for (const char* b : cells)
            for (const char* c : cells) {
                const QString qa = QString::fromUtf8(a), qb = QString::fromUtf8(b), qc = QString::fromUtf8(c);
                // Only triples with a <= b and b <= c are checked, and for those a <= c must hold.
                if (compareListText(qa, qb) <= 0 && compareListText(qb, qc) <= 0) {
                    EXPECT_LE(compareListText(qa, qc), 0) << a << " <= " << b << " <= " << c;
                }
            }
}

}  // namespace
}  // namespace zircon
