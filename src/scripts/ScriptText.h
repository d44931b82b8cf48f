#pragma once
// The word rules the script's text forms share: a step line splits at "|",
// its options at "#" and ":", and in each a run of separators counts as one,
// so a leading, trailing or doubled separator makes no empty word.
#include <QString>
#include <QStringList>

namespace zircon {

// The text without leading and trailing blanks and control characters
// (everything up to U+0020).
QString trimBlanks(const QString& text);

// The words of `text` between separators, runs of separators counting as one.
QStringList splitCollapsed(const QString& text, QChar separator);

// Word n (1-based) of the list; "" when there is none.
QString wordAt(const QStringList& words, int n);

}  // namespace zircon
