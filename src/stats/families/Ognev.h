#pragma once
// The Ognev numbers (group "ogn"): one characteristic number of five numbers,
// found by taking absolute differences of neighbours again and again until
// two values a and b are left, then |b - a| with a replacement rule that
// depends on the member (ReducedDifferences of the core). A draw's numbers
// are taken in the order they are stored (drawn, or ascending with the
// sorted switch); a combination's always ascending, as the full set holds it.
#include <cstdint>
#include <cstdlib>

#include "stats/TCustomStat.h"

namespace zircon {

// The Ognev number of five numbers with mode 0 or 1 (one value), without
// allocating or branching on the differences: the hot path of the prepared
// filters, equal to ReducedDifferences for any five bytes. The core keeps
// a + b in a byte; so does this.
inline int ognevNumber(const uint8_t* n, int mode)
{
    const int d1 = std::abs(n[1] - n[0]);
    const int d2 = std::abs(n[2] - n[1]);
    const int d3 = std::abs(n[3] - n[2]);
    const int d4 = std::abs(n[4] - n[3]);
    const int e1 = std::abs(d2 - d1);
    const int e2 = std::abs(d3 - d2);
    const int e3 = std::abs(d4 - d3);
    const int a = std::abs(e2 - e1);
    const int b = std::abs(e3 - e2);
    const int d = std::abs(b - a);
    return mode == 1 && d < 2 ? (a + b) & 0xFF : d;
}

// HCO1, HCO2: the number as a value with a graph and a norm.
class TCustomOgnevGraphStat : public TCustomGraphStat {
public:
    using TCustomGraphStat::TCustomGraphStat;

    virtual int Mode() const = 0;

    void CombKeys(const uint8_t* nums, KeyList& keys) const override;
    // A combination counts with its numbers ascending, whatever order it was given in.
    void AddCombValues(const TComb& comb, TStatDrawArray& items) override;
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;
};

// HCO1: the bare difference.
class TstOgnev1 final : public TCustomOgnevGraphStat {
public:
    static const StatClassInfo Class;
    using TCustomOgnevGraphStat::TCustomOgnevGraphStat;
    int Mode() const override { return 0; }
};

// HCO2: a difference of 0 or 1 replaced by a + b.
class TstOgnev2 final : public TCustomOgnevGraphStat {
public:
    static const StatClassInfo Class;
    using TCustomOgnevGraphStat::TCustomOgnevGraphStat;
    int Mode() const override { return 1; }
};

// HCO3, for filtering only: the Ognev number f of the window's last draw
// (mode 2: a difference of 0 becomes a + b, and a difference of 1 the pair
// 1 and a + b, shown "7 (1)") followed by its multiples from f * f * f (or
// f * f when that reaches 69) down to 2f that lie in 1..69, read as a list of
// candidate numbers for the next draw.
//
// The rows never tell whether a candidate came up in the draw after the
// window: that draw is the one a test of the window predicts, so it is
// unknown to the window even when the archive holds it. Every row has
// Count 0; "Факт" shows the first draw after the window that holds the
// candidate.
class TstOgnev3 final : public TCustomStat {
public:
    static const StatClassInfo Class;
    using TCustomStat::TCustomStat;

    QString ValueText(const TStatDrawItem& item) const override;
    void AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                       TLastValueArray& last) override;
    // A candidate comes up in a draw that holds it; the draws after the
    // window give no candidates of their own.
    bool findsNextByScan() const override { return true; }
    int FindNextDraw(const TStatDrawItem& item, int from, int end, bool sorted) override;
    // True when one of the five numbers is a selected candidate.
    bool CombMatches(const TComb& comb, const TStatDrawArray& selected, int end, bool sorted,
                     bool exclude) override;
    std::unique_ptr<CombFilter> PrepareFilter(const TStatDrawArray& selected, int end, bool sorted,
                                              bool exclude) override;
};

}  // namespace zircon
