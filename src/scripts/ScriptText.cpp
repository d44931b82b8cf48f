/*
 * Implements the shared word rules: trimming blanks and control characters, splitting at collapsed
 * runs of a separator, and 1-based word lookup.
 */
#include "scripts/ScriptText.h"

namespace zircon {

QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Tabs, CR and every other code unit up to U+0020 trim as blanks.
    while (start < end && text[start].unicode() <= u' ')
        ++start;
    while (end > start && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(start, end - start);
}

QStringList splitCollapsed(const QString& text, QChar separator)
{
    return text.split(separator, Qt::SkipEmptyParts);
}

QString wordAt(const QStringList& words, int n)
{
    return n >= 1 && n <= words.size() ? words[n - 1] : QString();
}

}  // namespace zircon
