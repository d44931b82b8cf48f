// Combination files (".lcv"): every combination stored is five different
// numbers of 1..69, a file that holds more than the list can take is refused,
// and the file written for the list reads back to the same list.
#include <set>

#include "core/Error.h"
#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"
#include "workbench/CombFile.h"

using namespace zircon;

namespace {

// Small, so that the fuzzer reaches the refusal of a full list.
constexpr size_t kCapacity = 64;

void checkProperComb(const TComb& comb)
{
    std::set<int> seen;
    for (uint8_t n : comb.n)
        FUZZ_CHECK(n >= 1 && n <= kMainMax && seen.insert(n).second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TCombsArray combs;
    CombsReadResult result;
    try {
        result = parseCombsFile(fuzz::bytesOf(data, size), kCapacity, combs);
    } catch (const Error&) {
        FUZZ_CHECK(combs.size() == kCapacity);
        return 0;
    }
    FUZZ_CHECK(result.combinations == combs.size());
    FUZZ_CHECK(combs.size() <= kCapacity);
    FUZZ_CHECK((result.refused == 0) == (result.firstRefusedLine == 0));
    for (const TComb& comb : combs)
        checkProperComb(comb);

    TCombsArray again;
    const CombsReadResult reread = parseCombsFile(encodeCombsFile(combs.data(), combs.size()), kCapacity, again);
    FUZZ_CHECK(reread.skipped == 0 && reread.refused == 0);
    FUZZ_CHECK(again == combs);
    return 0;
}
