// The keys the prefetch build counts, taken from tables, against the plain
// computation of each value, over every combination of the full set (and in
// other orders, as draws give them): the digits of DIGS, the prime counts
// and patterns of PRIM and PRMV, the Ognev numbers of HCO1 and HCO2.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Differences.h"
#include "stats/FamilyTestSupport.h"
#include "stats/FilterAgreement.h"
#include "stats/TCustomStat.h"

using namespace zircon;
using namespace zircon::test;

namespace {

// 1 is counted among the primes, as the players count.
bool primeByTrialDivision(int n)
{
    if (n == 1)
        return true;
    if (n < 2)
        return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

std::vector<TStatKey> keysOf(const TCustomStat& stat, const TComb& c)
{
    KeyList keys;
    stat.CombKeys(c.n.data(), keys);
    return {keys.begin(), keys.end()};
}

// The plain keys of a method for five numbers in the order given.
using PlainKeys = std::vector<TStatKey> (*)(const TComb&);

std::vector<TStatKey> plainDigits(const TComb& c)
{
    std::vector<TStatKey> keys;
    for (uint8_t n : c.n)
        for (QChar ch : QString::number(n))
            keys.push_back(TStatKey::k1(static_cast<uint16_t>(ch.digitValue())));
    return keys;
}

std::vector<TStatKey> plainPrimeCount(const TComb& c)
{
    const auto count = std::count_if(c.n.begin(), c.n.end(), [](uint8_t n) { return primeByTrialDivision(n); });
    return {TStatKey::k1(static_cast<uint16_t>(count))};
}

// First number in bit 4.
std::vector<TStatKey> plainPrimePattern(const TComb& c)
{
    uint32_t mask = 0;
    for (int i = 0; i < 5; ++i)
        if (primeByTrialDivision(c.n[static_cast<size_t>(i)]))
            mask |= 1u << (4 - i);
    return {TStatKey::l2(mask, 0)};
}

std::vector<TStatKey> plainOgnev(const TComb& c, int mode)
{
    const TByteArray r = ReducedDifferences(c, mode);
    return {TStatKey::k1(r.at(0))};
}

std::vector<TStatKey> plainOgnev1(const TComb& c) { return plainOgnev(c, 0); }
std::vector<TStatKey> plainOgnev2(const TComb& c) { return plainOgnev(c, 1); }

struct KeysCase {
    const char* code;
    PlainKeys plain;
};

}  // namespace

TEST(PrefetchKeys, TablesGiveThePlainKeysOnTheWholeSet)
{
    Registry reg;
    const KeysCase cases[] = {
        {"DIGS", plainDigits},      {"PRIM", plainPrimeCount}, {"PRMV", plainPrimePattern},
        {"HCO1", plainOgnev1},      {"HCO2", plainOgnev2},
    };
    for (const KeysCase& kc : cases) {
        SCOPED_TRACE(kc.code);
        const std::unique_ptr<TCustomStat> stat = reg.list.CreateStat(reg.index(QString::fromLatin1(kc.code)));
        size_t wrong = 0;
        std::string first;
        auto check = [&](const TComb& c) {
            if (keysOf(*stat, c) != kc.plain(c) && wrong++ == 0)
                first = agreement::combText(c);
        };
        for (const TComb& c : fullSet())
            check(c);
        // Draws keep the order they were drawn in.
        for (const TComb& c : agreement::sampleCombinations(20000, 18))
            check(c);
        EXPECT_EQ(wrong, 0u) << first;
    }
}
