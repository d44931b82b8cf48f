#include "scripts/RatingLines.h"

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
    while (splitCollapsed(text, u'|').size() <= kScriptFilterCount)
        text += QStringLiteral("| ");
    text += u'|';
    text += comment;

    const ScriptLineFields fields = readScriptLine(text);
    for (const QString& filter : fields.filters) {
        const TFilterItem item = ParseFilterItem(filter, list);
        if (item.method >= 0 && !FilterItemText(item, list).isEmpty())
            return {text, RatingLineRefusal::None};
    }
    return {QString(), RatingLineRefusal::NoFilter};
}

QString ratingLineRefusalText(const QString& key, RatingLineRefusal refusal)
{
    if (refusal == RatingLineRefusal::CutKey)
        return fmt(zircon::tr("Строку\r\r%s\r\rневозможно добавить в сценарий: комментарий ставки был обрезан до 255 "
                              "символов, и последний фильтр мог измениться."),
                   key);
    return fmt(zircon::tr("Строку\r\r%s\r\rневозможно добавить в сценарий!"), key);
}

}  // namespace zircon
