// The number texts the user types: integer lists and ranges, single numbers,
// combinations, the draw dialog's numbers and draw dates. One text goes
// through every reader; what each reads lies in its range and writes back
// to a text that reads the same.
#include <set>

#include "core/DrawDate.h"
#include "core/DrawEntry.h"
#include "core/Error.h"
#include "core/IntList.h"
#include "core/Lottery.h"
#include "core/NumberText.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

namespace {

void checkIntLists(const QString& text)
{
    if (const std::optional<TIntArray> list = ParseIntList(text)) {
        FUZZ_CHECK(!list->empty());
        FUZZ_CHECK(ParseIntList(IntListText(*list, QStringLiteral(";"))) == list);
    }
    const TIntArray range = ParseIntRange(text);
    FUZZ_CHECK(range.size() <= static_cast<size_t>(kMaxIntListEntries));
    for (size_t i = 2; i < range.size(); ++i)
        FUZZ_CHECK(static_cast<int64_t>(range[i]) - range[i - 1] == static_cast<int64_t>(range[1]) - range[0]);
    ParseIntSpec(text);
}

void checkNumbers(const QString& text)
{
    if (const std::optional<int32_t> v = parseIntStrict(text)) {
        FUZZ_CHECK(parseIntStrict(numberText(*v)) == v);
        FUZZ_CHECK(textToInt(text) == *v);
    } else {
        FUZZ_CHECK(textToInt(text) == 0);
    }
    DiffText(text, 7);
    try {
        const TComb comb = TextToComb(text);
        // The clipboard form of what was read reads the same, for the
        // numbers a combination can hold.
        bool proper = true;
        for (uint8_t n : comb.n)
            proper = proper && n >= 1 && n <= kMainMax;
        if (proper)
            FUZZ_CHECK(TextToComb(CombSpacedText(comb)) == comb);
    } catch (const Error&) {
    }
}

void checkDrawNumbers(const QString& text)
{
    const std::optional<DrawNumbers> numbers = parseDrawNumbersText(text);
    if (!numbers)
        return;
    std::set<int> seen;
    for (uint8_t n : numbers->nums)
        FUZZ_CHECK(n >= 1 && n <= kMainMax && seen.insert(n).second);
    FUZZ_CHECK(numbers->extra >= 1 && numbers->extra <= kExtraMax);
    TDraw draw;
    draw.nums = numbers->nums;
    draw.extra = numbers->extra;
    const std::optional<DrawNumbers> again = parseDrawNumbersText(drawNumbersText(draw));
    FUZZ_CHECK(again && again->nums == numbers->nums && again->extra == numbers->extra);
}

void checkDrawDate(const QString& text)
{
    QDate date;
    try {
        date = ParseDrawDate(text);
    } catch (const Error&) {
        FUZZ_CHECK(!isDrawDateText(text));
        return;
    }
    if (isDrawDateText(text)) {
        FUZZ_CHECK(date.isValid());
        FUZZ_CHECK(DrawDateText(date) == text);
        FUZZ_CHECK(IntToDate(DateToInt(date)) == date);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    checkIntLists(text);
    checkNumbers(text);
    checkDrawNumbers(text);
    checkDrawDate(text);
    return 0;
}
