#include "scripts/RatingLines.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptText.h"
#include "workbench/FilterItem.h"

namespace zircon {
namespace {

// A stake comment is cut to this many characters; a key that long may have
// lost the end of its last filter.
constexpr qsizetype kCutCommentLength = 255;

}  // namespace

RatingLine scriptLineFromRatingKey(const QString& key, const TStatList& list)
{
    if (key.size() >= kCutCommentLength)
        return {QString(), RatingLineRefusal::CutKey};
    QString text = key;
    QString comment;
    if (const qsizetype at = key.indexOf(u'@'); at >= 0) {
        comment = key.left(at).trimmed();
        text = key.mid(at + 1).trimmed();
    }
    text.replace(QStringLiteral(" + "), QStringLiteral("|"));
    // The options and seven filters fill a line; an eighth filter would be
    // read as the comment.
    const bool tooMany = splitCollapsed(text, u'|').size() > 1 + kScriptFilterCount;
    while (splitCollapsed(text, u'|').size() <= kScriptFilterCount)
        text += QStringLiteral("| ");
    text += u'|';
    text += comment;

    const ScriptLineFields fields = readScriptLine(text);
    const bool filter = std::any_of(fields.filters.begin(), fields.filters.end(), [&](const QString& f) {
        const TFilterItem item = ParseFilterItem(f, list);
        return item.method >= 0 && !FilterItemText(item, list).isEmpty();
    });
    if (!filter)
        return {QString(), RatingLineRefusal::NoFilter};
    // A line break would split the line in the script file; a "|" in the
    // comment would cut it (even at its end, where the line would still read
    // back), and an empty word between bars would move fields when the line
    // is read. Such a key makes no line, nor one with an eighth filter.
    if (tooMany || comment.contains(u'|') || text.contains(u'\r') || text.contains(u'\n')
        || !readsBackAsWritten(text))
        return {QString(), RatingLineRefusal::Unreadable};
    return {text, RatingLineRefusal::None};
}

QString ratingLineRefusalText(const QString& key, RatingLineRefusal refusal)
{
    if (refusal == RatingLineRefusal::CutKey)
        return fmt(zircon::tr("Строку\r\r%s\r\rневозможно добавить в сценарий: комментарий ставки был обрезан до 255 "
                              "символов, и последний фильтр мог измениться."),
                   key);
    if (refusal == RatingLineRefusal::Unreadable)
        return fmt(zircon::tr("Строку\r\r%s\r\rневозможно добавить в сценарий: строка сценария из нее прочиталась бы "
                              "не так, как записана (перевод строки, лишний символ \"|\" или больше семи фильтров)."),
                   key);
    return fmt(zircon::tr("Строку\r\r%s\r\rневозможно добавить в сценарий!"), key);
}

}  // namespace zircon
