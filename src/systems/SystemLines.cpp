/*
 * Reads and writes system lines of five indexes. systemLineIndexes only splits a line into exactly
 * five integers; readSystemEntries adds the range, repeat and duplicate-line checks and numbers
 * each failure by its line. parseSystemLines (bound 1..kMainMax) and validatedSystemLines (bound
 * nums, exact count) are built on it, while normaliseSystemList reuses only the splitter and
 * quietly drops lines it can't read. The writers emit two-digit indexes joined by blanks, with CR
 * LF after each line.
 */
#include "systems/SystemLines.h"

#include <algorithm>
#include <map>

#include "core/Error.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/TextCodec.h"
#include "core/Lottery.h"
#include "core/Tr.h"
#include "systems/SystemRecord.h"

namespace zircon {

namespace {

bool isSystemSeparator(QChar c)
{
    static const QString separators = QStringLiteral(" *+,-./:;=\\_|~");
    return separators.contains(c);
}

// A line as a message shows it: a hostile line may be megabytes long.
QString shownLine(const QString& line)
{
    // Only the first 80 characters after trimming are kept, and "..." marks the cut.
    constexpr qsizetype kShown = 80;
    const QString trimmed = line.trimmed();
    return trimmed.size() > kShown ? trimmed.left(kShown) + QStringLiteral("...") : trimmed;
}

}  // namespace

QString systemIndexText(int index)
{
    // This pads but never cuts: 7 gives "07", 12 gives "12" and 100 gives "100".
    return QString::number(index).rightJustified(2, u'0');
}

QString systemLineText(const std::array<int, 5>& indexes)
{
    QStringList words;
    for (int k : indexes)
        words.append(systemIndexText(k));
    return words.join(u' ');
}

QByteArray systemFileText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

std::optional<std::array<int, 5>> systemLineIndexes(const QString& line)
{
    std::array<int, 5> entry{};
    int count = 0;
    const qsizetype n = line.size();
    qsizetype start = 0;
    // The loop runs to i == n so that the last word, which has no separator after it, is still
    // taken. Runs of separators give empty words, which are skipped. Since '-' is a separator,
    // "-3" reads as 3, and "1,2;3 4-5" gives five words.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isSystemSeparator(line[i]))
            continue;
        const QString word = line.mid(start, i - start).trimmed();
        start = i + 1;
        if (word.isEmpty())
            continue;
        const std::optional<int32_t> value = parseIntStrict(word);
        // A sixth word fails at once, before it could be written past the fifth slot.
        if (!value || count == kSystemLength)
            return std::nullopt;
        entry[static_cast<size_t>(count++)] = *value;
    }
    if (count != kSystemLength)
        return std::nullopt;
    return entry;
}

QStringList systemFileLines(const QByteArray& bytes)
{
    return splitTextLines(fromCp1251(bytes));
}

std::vector<SystemEntry> readSystemEntries(const QStringList& lines, int numbers, const QString& source)
{
    std::vector<SystemEntry> entries;
    // Each set of indexes with the line that named it first: the same five
    // numbers twice would be staked twice and cover nothing more.
    std::map<std::array<int, 5>, int> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Blank lines are skipped, but lineNumber still counts them, so a message names the line
        // as the file numbers it.
        if (line.trimmed().isEmpty())
            continue;
        const int lineNumber = static_cast<int>(i + 1);
        const std::optional<std::array<int, 5>> indexes = systemLineIndexes(line);
        if (!indexes)
            throw Error(fmt(tr("Строка %d %s не содержит пяти номеров чисел: \"%s\""), lineNumber, source,
                            shownLine(line)));
        for (int k : *indexes)
            if (k < 1 || k > numbers)
                throw Error(fmt(tr("Строка %d %s: номер числа %d вне пределов 1..%d: \"%s\""), lineNumber, source, k,
                                numbers, shownLine(line)));
        // The sorted copy is used only for the checks; the entry keeps the written order. "3 1 2 5
        // 4" after "1 2 3 4 5" gives the same key and fails, naming the earlier line.
        std::array<int, 5> key = *indexes;
        std::sort(key.begin(), key.end());
        if (std::adjacent_find(key.begin(), key.end()) != key.end())
            throw Error(fmt(tr("Строка %d %s содержит повторяющиеся номера чисел: \"%s\""), lineNumber, source,
                            shownLine(line)));
        const auto [first, added] = seen.emplace(key, lineNumber);
        if (!added)
            throw Error(fmt(tr("Строка %d %s повторяет строку %d: \"%s\""), lineNumber, source, first->second,
                            shownLine(line)));
        entries.push_back({lineNumber, *indexes});
    }
    return entries;
}

std::vector<std::array<int, 5>> parseSystemLines(const QByteArray& bytes)
{
    std::vector<std::array<int, 5>> result;
    for (const SystemEntry& e : readSystemEntries(systemFileLines(bytes), kMainMax, tr("файла системы")))
        result.push_back(e.indexes);
    return result;
}

NormalisedSystem normaliseSystemList(const QString& text)
{
    NormalisedSystem result;
    for (const QString& line : splitTextLines(text)) {
        // No range check is made here, so an index of 0 stays in the list for the check on OK to
        // report.
        const auto indexes = systemLineIndexes(line.trimmed());
        if (!indexes)
            continue;
        QStringList words;
        for (int k : *indexes) {
            words.append(systemIndexText(k));
            // N is the largest index the list uses: a list that never names
            // index 1 still needs its largest index among the chosen numbers.
            result.nums = std::max(result.nums, k);
        }
        result.lines.append(words.join(u' '));
    }
    result.csize = static_cast<int>(result.lines.size());
    return result;
}

QStringList validatedSystemLines(const QStringList& lines, int nums, int csize)
{
    // nums is checked first because readSystemEntries uses it as the upper bound of every index.
    if (nums < kSystemMinNumbers || nums > kSystemMaxNumbers)
        throw Error(tr("Указано недопустмое количество используемых чисел!"));
    QStringList out;
    for (const SystemEntry& entry : readSystemEntries(lines, nums, tr("списка комбинаций"))) {
        out.append(systemLineText(entry.indexes));
    }
    // The count is compared only after every line has passed, so a fault in a line is reported
    // before a count mismatch.
    if (out.size() != csize)
        throw Error(fmt(tr("Количество скачанных комбинаций ( %d ) отличается от ожидаемого значения ( %d )"),
                        static_cast<int>(out.size()), csize));
    return out;
}

}  // namespace zircon
