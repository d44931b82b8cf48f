// Draw CSV files as "draws import" reads them: every draw taken is a proper
// draw with a number of its own, and the file written for the draws taken
// reads back to the same draws with nothing skipped.
#include <set>

#include "core/DrawCsv.h"
#include "core/DrawDate.h"
#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

namespace {

void checkProperDraw(const TDraw& draw)
{
    FUZZ_CHECK(draw.number > 0);
    std::set<int> seen;
    for (uint8_t n : draw.nums)
        FUZZ_CHECK(n >= 1 && n <= kMainMax && seen.insert(n).second);
    FUZZ_CHECK(draw.extra >= 1 && draw.extra <= kExtraMax);
    FUZZ_CHECK(isDrawDateText(QString::fromLatin1(draw.date())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDrawsArray draws;
    const CsvImportResult result = importDrawsCsv(fuzz::bytesOf(data, size), draws);
    FUZZ_CHECK(result.added == static_cast<int>(draws.size()));
    FUZZ_CHECK(result.skipped >= 0);
    std::set<int> numbers;
    for (const TDraw& draw : draws) {
        checkProperDraw(draw);
        FUZZ_CHECK(numbers.insert(draw.number).second);
    }

    TDrawsArray again;
    const CsvImportResult reread = importDrawsCsv(exportDrawsCsv(draws), again);
    FUZZ_CHECK(reread.skipped == 0);
    FUZZ_CHECK(again == draws);
    return 0;
}
