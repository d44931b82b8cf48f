#pragma once
// A choice among many: the best of a few hundred variants looks good by
// chance alone. Holm's step-down adjustment turns each raw p-value into one
// that holds for the whole family: calling every row whose adjusted p lies
// below a level "better than chance" is wrong for some row with chance at
// most that level, whatever the dependence between the rows (variants that
// share most of their lists included), and it never calls fewer rows than
// Bonferroni's plain m * p does.
#include <QString>

#include <vector>

namespace zircon {

// The adjusted p-values, in the order of `pValues`: sorted ascending, the
// i-th smallest of m becomes the largest of (m - j + 1) * p_(j) over j <= i,
// at most 1. Ties get the same value whatever their order. A NaN counts as 1
// (nothing was shown), values are clamped to 0..1.
std::vector<double> holmAdjusted(const std::vector<double>& pValues);

// The level a verdict uses unless the user chose another, and whether a level
// can be used (0 < level < 1).
inline constexpr double kDefaultSignificanceLevel = 0.05;
bool validSignificanceLevel(double level);

// The verdict in words: "лучше случайного" when the (adjusted) p-value lies
// below the level, "не лучше случайного" otherwise (a NaN included).
QString chanceVerdict(double pValue, double level);

}  // namespace zircon
