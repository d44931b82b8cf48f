// Combinations pasted from the clipboard: a paste is taken whole or not at
// all, what is taken are combinations that can be drawn, and the text copied
// from the list pastes back to the same combinations.
#include <set>
#include <vector>

#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"
#include "workbench/CombClipboard.h"

using namespace zircon;

namespace {

// Small, so that the fuzzer reaches the refusal of a full list.
constexpr size_t kCapacity = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClipboardCombs pasted = parseClipboardCombs(fuzz::textOf(data, size), kCapacity);
    if (!pasted.ok()) {
        FUZZ_CHECK(pasted.combs.empty());
        FUZZ_CHECK(!pasted.error.isEmpty());
        FUZZ_CHECK(static_cast<size_t>(pasted.failedLine) <= pasted.lines);
        return 0;
    }
    FUZZ_CHECK(pasted.combs.size() == pasted.lines);
    FUZZ_CHECK(pasted.lines <= kCapacity);
    for (const TComb& comb : pasted.combs) {
        std::set<int> seen;
        for (uint8_t n : comb.n)
            FUZZ_CHECK(n >= 1 && n <= kMainMax && seen.insert(n).second);
    }

    CombList list;
    list.reserve(kCapacity);
    std::vector<int> rows;
    for (const TComb& comb : pasted.combs) {
        rows.push_back(static_cast<int>(list.count()));
        FUZZ_CHECK(list.append(comb));
    }
    const ClipboardCombs again = parseClipboardCombs(combsClipboardText(list, rows), kCapacity);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.combs == pasted.combs);
    return 0;
}
