// The operator's answer to a draws query: each "{" of the list is one draw
// taken or one piece skipped, and every draw taken is a proper draw with a
// real date, so nothing half-read can reach the archive.
#include <set>

#include "core/DrawDate.h"
#include "core/DrawsAnswer.h"
#include "core/Error.h"
#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    answerField(text, u"field_draw_date");
    DrawsAnswer answer;
    try {
        answer = parseDrawsAnswer(text);
    } catch (const Error&) {
        const qsizetype open = text.indexOf(u'[');
        FUZZ_CHECK(open < 0 || text.indexOf(u']', open + 1) < 0);
        return 0;
    }
    const qsizetype open = text.indexOf(u'[');
    const QStringView list = QStringView(text).mid(open + 1, text.indexOf(u']', open + 1) - open - 1);
    FUZZ_CHECK(static_cast<qsizetype>(answer.draws.size()) + answer.skipped == list.count(u'{'));
    for (const TDraw& draw : answer.draws) {
        std::set<int> seen;
        for (uint8_t n : draw.nums)
            FUZZ_CHECK(n >= 1 && n <= kMainMax && seen.insert(n).second);
        FUZZ_CHECK(draw.extra >= 1 && draw.extra <= kExtraMax);
        FUZZ_CHECK(isDrawDateText(QString::fromLatin1(draw.date())));
    }
    return 0;
}
