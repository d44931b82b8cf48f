// Rating keys into script lines (`ratings to-script`, the rating's "Добавить
// в сценарий"): a key of 255 characters or more is refused as cut, a key
// whose filters do not read is refused, and every refusal has its message.
// An accepted line is one a script holds: one text line that reads back as
// written, with a filter among its seven that reads and writes back to a
// non-empty text, and the key's text before "@" as its comment.
#include "fuzz/FuzzCheck.h"
#include "scripts/RatingLines.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptText.h"
#include "support/DefaultRegistry.h"
#include "workbench/FilterItem.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString key = fuzz::textOf(data, size);
    const TStatList& list = test::defaultRegistry();
    const RatingLine made = scriptLineFromRatingKey(key, list);
    FUZZ_CHECK((made.refusal == RatingLineRefusal::CutKey) == (key.size() >= 255));
    if (made.refusal != RatingLineRefusal::None) {
        FUZZ_CHECK(made.line.isEmpty());
        FUZZ_CHECK(ratingLineRefusalText(key, made.refusal).contains(key));
        return 0;
    }
    const QString& line = made.line;
    FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    FUZZ_CHECK(!isSeparatorLine(line));
    FUZZ_CHECK(readsBackAsWritten(line));
    const ScriptLineFields fields = readScriptLine(line);
    bool filter = false;
    for (const QString& text : fields.filters) {
        const TFilterItem item = ParseFilterItem(text, list);
        filter = filter || (item.method >= 0 && !FilterItemText(item, list).isEmpty());
    }
    FUZZ_CHECK(filter);
    if (const qsizetype at = key.indexOf(u'@'); at >= 0)
        FUZZ_CHECK(fields.comment == trimBlanks(key.left(at).trimmed()));
    else
        FUZZ_CHECK(fields.comment.isEmpty());
    return 0;
}
