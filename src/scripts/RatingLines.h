#pragma once
// Rating rows back into script lines. A script stake's comment is
// "LL.VVV: line comment @ short options + filter + filter ...", so the text
// after "@" rebuilds the step that made it and the text before it becomes
// the new line's comment. A key without "@" is read as filters itself.
#include <QString>

#include <optional>

namespace zircon {

class TStatList;

// Why a key gives no line.
enum class RatingLineRefusal {
    None,
    CutKey,      // the key fills all 255 characters: the stake comment was cut and its last filter may be another
    NoFilter,    // none of the seven filter fields reads back as a filter
    Unreadable,  // the line would not read back as written: a line break, a "|" out of place, an eighth filter
};

struct RatingLine {
    QString line;                                   // the step line; empty when refused
    RatingLineRefusal refusal = RatingLineRefusal::None;
};

RatingLine scriptLineFromRatingKey(const QString& key, const TStatList& list);

// The message shown for a refused key.
QString ratingLineRefusalText(const QString& key, RatingLineRefusal refusal);

}  // namespace zircon
