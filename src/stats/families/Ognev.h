#pragma once
// The Ognev numbers (group "ogn"): one characteristic number of five numbers,
// found by taking absolute differences of neighbours again and again until
// two values a and b are left, then |b - a| with a replacement rule that
// depends on the member (ReducedDifferences of the core). A draw's numbers
// are taken in the order they are stored (drawn, or ascending with the
// sorted switch); a combination's always ascending, as the full set holds it.
#include <cstdint>

#include "stats/TCustomStat.h"

namespace zircon {

// |x - y| of two bytes. Every row of differences of bytes stays within a
// byte, so the whole number is worked out in bytes: the numbers of 32 fifth
// numbers of a run fit one AVX2 register.
inline uint8_t byteDistance(uint8_t x, uint8_t y)
{
    return x > y ? static_cast<uint8_t>(x - y) : static_cast<uint8_t>(y - x);
}

// What the first four numbers leave of the rows of differences: the last
// difference of each row, which the fifth number's difference from the
// fourth meets on its way down. A run of combinations sharing the first four
// works it out once.
struct OgnevHead {
    uint8_t d3 = 0;
    uint8_t e2 = 0;
    uint8_t a = 0;
};

inline OgnevHead ognevHead(const uint8_t* n)
{
    const uint8_t d1 = byteDistance(n[1], n[0]);
    const uint8_t d2 = byteDistance(n[2], n[1]);
    const uint8_t d3 = byteDistance(n[3], n[2]);
    const uint8_t e1 = byteDistance(d2, d1);
    const uint8_t e2 = byteDistance(d3, d2);
    return {d3, e2, byteDistance(e2, e1)};
}

// The Ognev number with mode 0 or 1 of the head and the last difference d4.
// The core keeps a + b in a byte; so does this.
inline uint8_t ognevNumberFrom(const OgnevHead& h, uint8_t d4, int mode)
{
    const uint8_t e3 = byteDistance(d4, h.d3);
    const uint8_t b = byteDistance(e3, h.e2);
    const uint8_t d = byteDistance(b, h.a);
    return mode == 1 && d < 2 ? static_cast<uint8_t>(h.a + b) : d;
}

// The Ognev number of five numbers with mode 0 or 1 (one value), without
// allocating: what the prepared filters and the norm file read, equal to
// ReducedDifferences for any five bytes.
inline int ognevNumber(const uint8_t* n, int mode)
{
    return ognevNumberFrom(ognevHead(n), byteDistance(n[4], n[3]), mode);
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
