/*
 * Defines the draw statistics that look at the main numbers one by one: the numbers themselves,
 * their decimal digits, how many are even, small or prime, the even/small/prime pattern by
 * position, the number at a chosen position, and the extra number. Each statistic turns a sorted
 * combination into keys (CombKeys), tests a combination against the selected items one at a time
 * (CombMatches), and builds a batch filter from the same selection (PrepareFilter). The batch path
 * uses 256-entry byte tables computed once, while CombMatches calls the property functions
 * directly, so the two must give the same answer for every number. Mask keys put the first number
 * in bit 4, and maskOf and maskFilter must keep that same order.
 */
#include "stats/families/Numbers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Tr.h"
#include "stats/NumberLanes.h"

namespace zircon {
namespace {

// A mask holds one flag per main number, so five bits give 32 possible patterns, from 0 to 31.
constexpr int kMaskBits = 5;
constexpr int kMaskCount = 1 << kMaskBits;

// The primes of the range with 1 counted among them, as the players count.
constexpr std::array<uint8_t, 20> kPrimes = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67};

constexpr bool isEven(unsigned n) { return n % 2 == 0; }
constexpr bool isOdd(unsigned n) { return n % 2 != 0; }
// Small and large split the range at 34/35 with no gap, so every number is exactly one of the two
// and SMAL and SMLV count or flag complementary sets.
constexpr bool isSmall(unsigned n) { return n <= 34; }
constexpr bool isLarge(unsigned n) { return n >= 35; }
constexpr bool isPrime(unsigned n)
{
    return std::find(kPrimes.begin(), kPrimes.end(), n) != kPrimes.end();
}

using Property = bool (*)(unsigned);

// Counts how many of the combination's numbers have the property, e.g. even over {2, 7, 10, 35,
// 40} gives 3 (2, 10 and 40).
int countOf(const uint8_t* nums, Property has)
{
    int c = 0;
    for (int i = 0; i < kMainCount; ++i)
        c += has(nums[i]) ? 1 : 0;
    return c;
}

// First number in bit 4, fifth in bit 0.
uint32_t maskOf(const uint8_t* nums, Property has)
{
    // Each step shifts the earlier flags left, so the first number ends up in the highest bit: odd
    // over {2, 7, 10, 35, 40} gives 01010 in binary, which is 10.
    uint32_t m = 0;
    for (int i = 0; i < kMainCount; ++i)
        m = (m << 1) | (has(nums[i]) ? 1u : 0u);
    return m;
}

// The decimal digits of n without leading zeros, left to right; 0 is "0".
int decimalDigits(unsigned n, uint8_t (&out)[3])
{
    // Worked example: 123 gives {1, 2, 3} and a count of 3, 45 gives {4, 5} and 2, and 0 falls
    // through to the last branch as the single digit 0.
    if (n >= 100) {
        out[0] = static_cast<uint8_t>(n / 100);
        out[1] = static_cast<uint8_t>(n / 10 % 10);
        out[2] = static_cast<uint8_t>(n % 10);
        return 3;
    }
    if (n >= 10) {
        out[0] = static_cast<uint8_t>(n / 10);
        out[1] = static_cast<uint8_t>(n % 10);
        return 2;
    }
    out[0] = static_cast<uint8_t>(n);
    return 1;
}

// A flag per byte value. Combinations hold bytes, so indexing by a number
// never leaves the table, whatever a file put into a combination.
using ByteTable = std::array<uint8_t, 256>;

// Evaluated at compile time for all 256 byte values, including values outside the number range, so
// a lookup never needs a range check.
constexpr ByteTable propertyTable(Property has)
{
    ByteTable t{};
    for (unsigned n = 0; n < t.size(); ++n)
        t[n] = has(n) ? 1 : 0;
    return t;
}

constexpr ByteTable kEvenTable = propertyTable(isEven);
constexpr ByteTable kOddTable = propertyTable(isOdd);
constexpr ByteTable kSmallTable = propertyTable(isSmall);
constexpr ByteTable kLargeTable = propertyTable(isLarge);
constexpr ByteTable kPrimeTable = propertyTable(isPrime);

// The keys of a combination come from the tables (a lookup per number, for
// the prefetch build's 11 million combinations); the plain tests keep the
// property functions they are checked against.
int countOf(const uint8_t* nums, const ByteTable& has)
{
    // Table entries are 0 or 1, so adding them gives the count directly with no branch.
    int c = 0;
    for (int i = 0; i < kMainCount; ++i)
        c += has[nums[i]];
    return c;
}

uint32_t maskOf(const uint8_t* nums, const ByteTable& has)
{
    // Same bit order as the function version, so CombKeys and CombMatches produce equal masks for
    // the same combination.
    uint32_t m = 0;
    for (int i = 0; i < kMainCount; ++i)
        m = (m << 1) | has[nums[i]];
    return m;
}

// Every byte value's decimal digits, worked out once.
struct DigitsOf {
    // Number of valid entries in digits; entries past the count stay 0 from the initializer.
    uint8_t count = 0;
    uint8_t digits[3] = {};
};
using DigitsTable = std::array<DigitsOf, 256>;

DigitsTable makeDigitsTable()
{
    DigitsTable t{};
    for (unsigned n = 0; n < t.size(); ++n)
        t[n].count = static_cast<uint8_t>(decimalDigits(n, t[n].digits));
    return t;
}

const DigitsTable& digitsTable()
{
    // Built on the first call as a function-local static, whose initialization C++ runs once even
    // when several threads call it.
    static const DigitsTable t = makeDigitsTable();
    return t;
}

// Numbers n whose item is exactly {n, 0, 0, 0}: the MatchKey4 test.
ByteTable selectedExactK1(const TStatDrawArray& selected)
{
    // Items whose raw key is 256 or more cannot be a plain single number and are skipped, so they
    // never flag anything.
    ByteTable t{};
    for (const TStatDrawItem& it : selected)
        if (it.Key.raw < t.size())
            t[static_cast<size_t>(it.Key.raw)] = 1;
    return t;
}

// Masks m with an item whose L1 is m, whatever L2 holds: the MatchL(1, m) test.
std::array<uint8_t, kMaskCount> selectedMasks(const TStatDrawArray& selected)
{
    // A lane value of 32 or above does not fit a five-bit pattern and is ignored.
    std::array<uint8_t, kMaskCount> t{};
    for (const TStatDrawItem& it : selected)
        if (it.Key.L(1) < t.size())
            t[it.Key.L(1)] = 1;
    return t;
}

std::unique_ptr<CombFilter> ratioFilter(const ByteTable& property, const TStatDrawArray& selected)
{
    // Only entries 0..kMainCount are used: they say whether "count == k" was selected, since a
    // combination's count of flagged numbers can only be 0 to kMainCount.
    const ByteTable any = selectedK1Table<256>(selected);
    std::array<uint8_t, 8> byCount{};
    std::copy_n(any.begin(), kMainCount + 1, byCount.begin());
    NumberLanes lanes;
    lanes.rule = LaneRule::Count;
    lanes.flag = property;
    std::copy(byCount.begin(), byCount.end(), lanes.answer.begin());
    // The closure adds up the five flags and looks up the result; with only 3 selected, {2, 7, 10,
    // 35, 40} under the even table sums to 3 and passes, while a combination with two evens gives
    // 0 and is rejected.
    return makeNumberLaneFilter(lanes, [property, byCount](const TComb& c) {
        const unsigned count = property[c.n[0]] + property[c.n[1]] + property[c.n[2]] + property[c.n[3]]
                               + property[c.n[4]];
        return byCount[count] != 0;
    });
}

std::unique_ptr<CombFilter> maskFilter(const ByteTable& property, const TStatDrawArray& selected)
{
    const std::array<uint8_t, kMaskCount> byMask = selectedMasks(selected);
    NumberLanes lanes;
    lanes.rule = LaneRule::Mask;
    lanes.flag = property;
    lanes.answer = byMask;
    return makeNumberLaneFilter(lanes, [property, byMask](const TComb& c) {
        // Must follow maskOf's bit order, first number in bit 4, or the filter would test patterns
        // other than the ones CombKeys produced.
        const unsigned mask = static_cast<unsigned>(property[c.n[0]] << 4 | property[c.n[1]] << 3
                                                    | property[c.n[2]] << 2 | property[c.n[3]] << 1
                                                    | property[c.n[4]]);
        return byMask[mask] != 0;
    });
}

std::unique_ptr<CombFilter> noneFilter()
{
    // Rejects every combination, so whatever is selected, the filter lets nothing through.
    return makeCombFilter([](const TComb&) { return false; });
}

void addMaskKey(KeyList& keys, uint32_t mask)
{
    // The pattern goes into the first lane with the second lane left at 0; selectedMasks and
    // MatchL read lane 1 back.
    keys.add(TStatKey::l2(mask, 0));
}

std::pair<int, int> positionRange(const TConfigData&)
{
    // Positions are 1-based, one per main number.
    return {1, kMainCount};
}

std::pair<int, int> extraRange(const TConfigData&)
{
    // Only one extra number is addressed, so the parameter can only be 1.
    return {1, 1};
}

}  // namespace

// ---------------------------------------------------------------- NUMS

const StatClassInfo TstValues::Class = statClass<TstValues>(StatClassInfo{
    .className = "TstValues",
    .codeFormat = "NUMS",
    .titleFormat = ZT("Числа тиража"),
    .group = 0,
    .flags = kFlagNorm,
});

void TstValues::BeginStat(int end, TStatDrawArray& items)
{
    // Base setup runs first, then keys 1..kMainMax are added to the items.
    TCustomValuesStat::BeginStat(end, items);
    preseedK1(items, 1, kMainMax);
}

void TstValues::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // Adds one key per main number, with no deduplication across the five.
    for (int i = 0; i < kMainCount; ++i)
        keys.addK1(nums[i]);
}

bool TstValues::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    // A match on any one number is enough, so a combination passes if it holds at least one
    // selected number.
    for (uint8_t n : comb.n)
        if (MatchKey4(selected, n, 0, 0, 0))
            return true;
    return false;
}

std::unique_ptr<CombFilter> TstValues::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    // Draws are loaded with index -1 before the filter is built.
    LoadDraws(-1, end, sorted);
    return anyFlaggedByteFilter(selectedExactK1(selected));
}

// ---------------------------------------------------------------- DIGS

const StatClassInfo TstDigits::Class = statClass<TstDigits>(StatClassInfo{
    .className = "TstDigits",
    .codeFormat = "DIGS",
    .titleFormat = ZT("Цифры тиража"),
    .group = 0,
    .flags = kFlagNorm,
});

void TstDigits::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    const DigitsTable& table = digitsTable();
    // Five numbers of at most three digits always fit the list, so the
    // digits are written without a test per digit and the count moves on by
    // the number's digit count: no branch that a mix of one- and two-digit
    // numbers would mispredict.
    static_assert(KeyList::kCapacity >= 3 * kMainCount);
    // The fast path below writes three slots per number whatever its digit count. When fewer than
    // 15 free slots remain it could overrun the list, so this slower path adds only the real
    // digits.
    if (keys.count > KeyList::kCapacity - 3 * kMainCount) {
        for (int i = 0; i < kMainCount; ++i) {
            const DigitsOf& d = table[nums[i]];
            for (int k = 0; k < d.count; ++k)
                keys.addK1(d.digits[k]);
        }
        return;
    }
    for (int i = 0; i < kMainCount; ++i) {
        const DigitsOf& d = table[nums[i]];
        TStatKey* at = keys.keys.data() + keys.count;
        // For 7 this writes {7, 0, 0} and advances by one, so the next number overwrites the two
        // spare slots; after the last number the spare zeros lie past count and are not part of
        // the list.
        at[0] = TStatKey::k1(d.digits[0]);
        at[1] = TStatKey::k1(d.digits[1]);
        at[2] = TStatKey::k1(d.digits[2]);
        keys.count += d.count;
    }
}

bool TstDigits::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    uint8_t digits[3];
    for (uint8_t n : comb.n) {
        // Computes the digits each time rather than using digitsTable, and returns on the first
        // selected digit found in any number.
        const int count = decimalDigits(n, digits);
        for (int d = 0; d < count; ++d)
            if (MatchKey4(selected, digits[d], 0, 0, 0))
                return true;
    }
    return false;
}

std::unique_ptr<CombFilter> TstDigits::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    // Turned once into "this number has a selected digit", so the test is the
    // same five lookups as for NUMS.
    const ByteTable digitSelected = selectedExactK1(selected);
    ByteTable numberSelected{};
    uint8_t digits[3];
    // Worked example: if digit 3 is selected, 3, 13, 23, 30 to 39, 43 and so on are flagged, so a
    // combination passes when any of its numbers contains a 3.
    for (unsigned n = 0; n < numberSelected.size(); ++n) {
        const int count = decimalDigits(n, digits);
        for (int d = 0; d < count; ++d)
            numberSelected[n] |= digitSelected[digits[d]];
    }
    return anyFlaggedByteFilter(numberSelected);
}

// ---------------------------------------------------------------- EVEN

const StatClassInfo TstEvenCount::Class = statClass<TstEvenCount>(StatClassInfo{
    .className = "TstEvenCount",
    .codeFormat = "EVEN",
    .titleFormat = ZT("Количество четных чисел в тираже (Ч:Н)"),
    .group = 0,
    .flags = kFlagNorm,
});

void TstEvenCount::BeginStat(int end, TStatDrawArray& items)
{
    TCustomRatioStat::BeginStat(end, items);
    // Ratio keys are seeded from 1 to kMainCount; a count of 0 gets no seeded item.
    preseedK1(items, 1, kMainCount);
}

void TstEvenCount::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // A single key per combination: how many numbers are even.
    keys.addK1(countOf(nums, kEvenTable));
}

bool TstEvenCount::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    // Uses isEven rather than kEvenTable; both are built from the same function, so they agree.
    return MatchK(selected, 1, countOf(comb.n.data(), isEven));
}

std::unique_ptr<CombFilter> TstEvenCount::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return ratioFilter(kEvenTable, selected);
}

// ---------------------------------------------------------------- EVNV

const StatClassInfo TstEvenValues::Class = statClass<TstEvenValues>(StatClassInfo{
    .className = "TstEvenValues",
    .codeFormat = "EVNV",
    .titleFormat = ZT("Четные и нечетные числа в тираже (Чн..нЧ)"),
    .group = 0,
    .flags = kFlagSorted | kFlagNorm,
});

QString TstEvenValues::ZeroSymbol() const
{
    // The mask flags odd numbers, so a zero bit stands for an even number and a one bit for an odd
    // one.
    return tr("Ч");
}

QString TstEvenValues::OneSymbol() const
{
    return tr("н");
}

void TstEvenValues::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // For {2, 7, 10, 35, 40} the key pattern is 01010, shown first number first as zero, one,
    // zero, one, zero symbols.
    addMaskKey(keys, maskOf(nums, kOddTable));
}

bool TstEvenValues::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchL(selected, 1, maskOf(comb.n.data(), isOdd));
}

std::unique_ptr<CombFilter> TstEvenValues::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return maskFilter(kOddTable, selected);
}

// ---------------------------------------------------------------- SMAL

const StatClassInfo TstSmallCount::Class = statClass<TstSmallCount>(StatClassInfo{
    .className = "TstSmallCount",
    .codeFormat = "SMAL",
    .titleFormat = ZT("Количество чисел из первой половины диапазона (1П:2П)"),
    .group = 0,
    .flags = kFlagNorm,
});

void TstSmallCount::BeginStat(int end, TStatDrawArray& items)
{
    TCustomRatioStat::BeginStat(end, items);
    preseedK1(items, 1, kMainCount);
}

void TstSmallCount::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    keys.addK1(countOf(nums, kSmallTable));
}

bool TstSmallCount::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchK(selected, 1, countOf(comb.n.data(), isSmall));
}

std::unique_ptr<CombFilter> TstSmallCount::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return ratioFilter(kSmallTable, selected);
}

// ---------------------------------------------------------------- SMLV

const StatClassInfo TstSmallValues::Class = statClass<TstSmallValues>(StatClassInfo{
    .className = "TstSmallValues",
    .codeFormat = "SMLV",
    .titleFormat = ZT("Числа из первой половины диапазона (12..12)"),
    .group = 0,
    .flags = kFlagSorted | kFlagNorm,
});

QString TstSmallValues::ZeroSymbol() const
{
    // The mask flags large numbers, so the zero symbol marks a number at or below 34 and the one
    // symbol a number at 35 or above.
    return tr("1");
}

QString TstSmallValues::OneSymbol() const
{
    return tr("2");
}

// Empty, so neither the base setup nor any preseeding runs for this statistic.
void TstSmallValues::BeginStat(int, TStatDrawArray&) {}

void TstSmallValues::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // Flags large numbers in the mask, so a zero bit is a small number, matching ZeroSymbol.
    addMaskKey(keys, maskOf(nums, kLargeTable));
}

bool TstSmallValues::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchL(selected, 1, maskOf(comb.n.data(), isLarge));
}

std::unique_ptr<CombFilter> TstSmallValues::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return maskFilter(kLargeTable, selected);
}

// ---------------------------------------------------------------- PRIM

const StatClassInfo TstPrimeCount::Class = statClass<TstPrimeCount>(StatClassInfo{
    .className = "TstPrimeCount",
    .codeFormat = "PRIM",
    .titleFormat = ZT("Количество простых чисел (П:С)"),
    .group = 0,
    .flags = kFlagNorm,
});

void TstPrimeCount::BeginStat(int end, TStatDrawArray& items)
{
    TCustomRatioStat::BeginStat(end, items);
    preseedK1(items, 1, kMainCount);
}

void TstPrimeCount::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // 1 is counted as prime through kPrimes, so {1, 4, 6, 8, 9} has a prime count of 1.
    keys.addK1(countOf(nums, kPrimeTable));
}

bool TstPrimeCount::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchK(selected, 1, countOf(comb.n.data(), isPrime));
}

std::unique_ptr<CombFilter> TstPrimeCount::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return ratioFilter(kPrimeTable, selected);
}

// ---------------------------------------------------------------- PRMV

const StatClassInfo TstPrimeValues::Class = statClass<TstPrimeValues>(StatClassInfo{
    .className = "TstPrimeValues",
    .codeFormat = "PRMV",
    .titleFormat = ZT("Простые и составные числа (ПС..СП)"),
    .group = 0,
    .flags = kFlagSorted | kFlagNorm,
});

QString TstPrimeValues::ZeroSymbol() const
{
    return tr("С");
}

QString TstPrimeValues::OneSymbol() const
{
    return tr("П");
}

void TstPrimeValues::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // Here the one bit is prime, so OneSymbol and ZeroSymbol are the reverse of how the even
    // pattern assigns them.
    addMaskKey(keys, maskOf(nums, kPrimeTable));
}

bool TstPrimeValues::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    return MatchL(selected, 1, maskOf(comb.n.data(), isPrime));
}

std::unique_ptr<CombFilter> TstPrimeValues::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    return maskFilter(kPrimeTable, selected);
}

// ---------------------------------------------------------------- POS%d

const StatClassInfo TstPosVal::Class = statClass<TstPosVal>(StatClassInfo{
    .className = "TstPosVal",
    .codeFormat = "POS%d",
    .titleFormat = ZT("Число в %0:d позиции тиража"),
    .helpCodeFormat = "POSx",
    .group = 0,
    .flags = kFlagSorted | kFlagNorm,
    .paramRange = positionRange,
});

void TstPosVal::BeginStat(int end, TStatDrawArray& items)
{
    TCustomGraphStat::BeginStat(end, items);
    preseedK1(items, 1, kMainMax);
}

void TstPosVal::CombKeys(const uint8_t* nums, KeyList& keys) const
{
    // Param is 1-based; out of range it adds no key at all, rather than a default one.
    if (Param >= 1 && Param <= kMainCount)
        keys.addK1(nums[Param - 1]);
}

bool TstPosVal::CombMatches(const TComb& comb, const TStatDrawArray& selected, int, bool, bool)
{
    if (Param < 1 || Param > kMainCount)
        return false;
    // Returns false for an out-of-range Param before indexing, so comb.n is only read at
    // 0..kMainCount-1.
    return MatchK(selected, 1, comb.n[static_cast<size_t>(Param - 1)]);
}

std::unique_ptr<CombFilter> TstPosVal::PrepareFilter(const TStatDrawArray& selected, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    // An out-of-range position gives a filter that rejects everything.
    if (Param < 1 || Param > kMainCount)
        return noneFilter();
    const ByteTable byNumber = selectedK1Table<256>(selected);
    const auto at = static_cast<size_t>(Param - 1);
    // The mask rule with only this position's flag answering.
    NumberLanes lanes;
    lanes.rule = LaneRule::Mask;
    lanes.flag = byNumber;
    for (unsigned mask = 0; mask < lanes.answer.size(); ++mask)
        lanes.answer[mask] = static_cast<uint8_t>(mask >> (kMainCount - 1 - at) & 1);
    // The closure is the same test without lanes: whether the number at this position is selected.
    return makeNumberLaneFilter(lanes, [byNumber, at](const TComb& c) { return byNumber[c.n[at]] != 0; });
}

// ---------------------------------------------------------------- POE%d

const StatClassInfo TstPosExt::Class = statClass<TstPosExt>(StatClassInfo{
    .className = "TstPosExt",
    .codeFormat = "POE%d",
    .titleFormat = ZT("Extra (Bonus, Star...) - число (!без фильтра!)"),
    .helpCodeFormat = "POSx",
    .group = 0,
    .flags = 0,
    .paramRange = extraRange,
});

void TstPosExt::AddCombValues(const TComb&, TStatDrawArray&)
{
    // Starts from an empty item with a count of 1; the key is filled in per draw in AddDrawValues.
    Cur = TStatDrawItem{};
    Cur.Count = 1;
}

void TstPosExt::AddDrawValues(int index, int end, bool sorted, TStatDrawArray& items, TStatWork& work,
                              TLastValueArray& last)
{
    // The base call runs first so the current draw is loaded before its extra number is read.
    TCustomGraphStat::AddDrawValues(index, end, sorted, items, work, last);
    Cur.Key = TStatKey::k1(CurDraw.extra);
    items.AddValue(Cur, true);
}

bool TstPosExt::CombMatches(const TComb&, const TStatDrawArray&, int, bool, bool)
{
    // Combinations hold only main numbers, so no combination is ever matched on the extra.
    return false;
}

int32_t TstPosExt::CombGraphValue(const uint8_t*, int index, int end, bool sorted)
{
    // The main numbers are ignored; the value comes only from the loaded draw at index.
    LoadDraws(index, end, sorted);
    return CurDraw.extra;
}

std::unique_ptr<CombFilter> TstPosExt::PrepareFilter(const TStatDrawArray&, int end, bool sorted, bool)
{
    LoadDraws(-1, end, sorted);
    // Always gives the filter that rejects everything, whatever is selected.
    return noneFilter();
}

}  // namespace zircon
