/*
 * Finds, checks and reads the system files of the data directory's "Systems" folder.
 * systemLineIndexes splits one line into words on a fixed set of separators and wants exactly
 * kSystemLength integers. readSystemEntries runs every non-blank line through it, then checks
 * range, repeats inside the line and repeats of earlier lines, and throws Error at the first
 * failure. loadSystemPlay picks the most recently modified file for the chosen-number count, reads
 * it through those checks and maps each entry's indexes onto the chosen numbers. It returns its
 * own failures inside the SystemPlay rather than throwing them.
 */
#include "scripts/SystemLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/TextCodec.h"
#include "core/Tr.h"

namespace zircon {

namespace {

constexpr int kSystemLength = kMainCount;  // every system's combinations have the lottery's length

bool isSystemSeparator(QChar c)
{
    // The blank is one of these characters, so "1 2 3 4 5" and "1,2,3,4,5" split alike. A tab is
    // not, so only trimming removes it. The minus sign is a separator too, so "-3" reads as the
    // word "3" and "1-5" as two words.
    static const QString separators = QStringLiteral(" *+,-./:;=\\_|~");
    return separators.contains(c);
}

// A line as a message shows it: a hostile line may be megabytes long.
QString shownLine(const QString& line)
{
    constexpr qsizetype kShown = 80;
    const QString trimmed = line.trimmed();
    // Only the trimmed text is measured: a 100-character line shows its first 80 characters and
    // then "...".
    return trimmed.size() > kShown ? trimmed.left(kShown) + QStringLiteral("...") : trimmed;
}

SystemPlay failedLoad(SystemPlay play, const QString& reason)
{
    // combs is emptied so a failed play never carries part of a system. error keeps the bare
    // reason while message wraps it in the error-box text.
    play.ok = false;
    play.combs.clear();
    play.error = reason;
    play.message = fmt(tr("Ошибка загрузки комбинаций системы!\r\r%s"), reason);
    return play;
}

}  // namespace

QString systemsDirectory(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Systems"));
}

QString systemFileName(int nums, int block, int id)
{
    // The widths pad: nums 6, block 0, id 1 give kSystemLength followed by "-06-0_0001.dat".
    return fmt(QStringLiteral("%d-%.2d-%d_%.4d.dat"), kSystemLength, nums, block, id);
}

std::vector<int> systemChosenNumbers(const TComb* combs, size_t count)
{
    std::vector<int> chosen;
    // seen is indexed by value, so values outside 1..kMainMax are skipped rather than refused.
    std::array<bool, kMainMax + 1> seen{};
    // Scanning stops once kMainMax distinct numbers are in, since no new one can follow.
    // Combinations {3,1,…} then {1,7,…} give 3, 1, …, 7.
    for (size_t i = 0; i < count && chosen.size() < static_cast<size_t>(kMainMax); ++i) {
        for (uint8_t v : combs[i].n) {
            if (v < 1 || v > kMainMax || seen[v])
                continue;
            seen[v] = true;
            chosen.push_back(v);
        }
    }
    return chosen;
}

std::optional<std::array<int, 5>> systemLineIndexes(const QString& line)
{
    std::array<int, 5> entry{};
    int count = 0;
    const qsizetype n = line.size();
    qsizetype start = 0;
    // The loop runs on to i == n so the last word, which has no separator after it, is still
    // taken.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isSystemSeparator(line[i]))
            continue;
        const QString word = line.mid(start, i - start).trimmed();
        start = i + 1;
        // Adjacent, leading or trailing separators make empty words that are skipped, so "1,,2"
        // reads as "1,2".
        if (word.isEmpty())
            continue;
        const std::optional<int32_t> value = parseIntStrict(word);
        // A word past the kSystemLength-th ends the parse at once, before anything is written past
        // the end of entry.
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
        // A blank line is skipped but still counted, so lineNumber stays the line's place in the
        // file.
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
        std::array<int, 5> key = *indexes;
        // The sorted copy makes any order of the same indexes one key, and it lets adjacent_find
        // catch repeats inside the line. The entry keeps the line's own order.
        std::sort(key.begin(), key.end());
        if (std::adjacent_find(key.begin(), key.end()) != key.end())
            throw Error(fmt(tr("Строка %d %s содержит повторяющиеся номера чисел: \"%s\""), lineNumber, source,
                            shownLine(line)));
        // emplace keeps the first line's number, so the error names the earlier line that is
        // repeated.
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
    // Without a chosen-number count, the widest bound kMainMax is allowed. Errors from
    // readSystemEntries pass through as thrown.
    for (const SystemEntry& e : readSystemEntries(systemFileLines(bytes), kMainMax, tr("файла системы")))
        result.push_back(e.indexes);
    return result;
}

SystemPlay loadSystemPlay(const QString& systemsDir, const std::vector<int>& chosen)
{
    SystemPlay play;
    const int count = static_cast<int>(chosen.size());
    QStringList found;
    // Files of systems no longer in the catalogue may outlive the download
    // that should have replaced them: the newest one is what was fetched or
    // built last, so it is played (the play's comment names it).
    if (count >= 1 && count <= kMainMax) {
        const QFileInfoList infos = QDir(systemsDir).entryInfoList(
            {fmt(QStringLiteral("%d-%.2d-*_*.dat"), kSystemLength, count)}, QDir::Files, QDir::Name);
        std::vector<QFileInfo> sorted(infos.begin(), infos.end());
        // entryInfoList comes sorted by name. The stable sort by time, newest first, keeps name
        // order among files with equal times.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.lastModified() > b.lastModified();
        });
        for (const QFileInfo& info : sorted)
            found.append(info.fileName());
    }
    if (found.isEmpty()) {
        play.error = fmt(tr("Система для %d чисел не найдена или не загружена на компьютер!"), count);
        play.message = fmt(tr("Система для %d чисел не найдена или не загружена на компьютер!\r\rПеред системной "
                              "игрой необходимо предварительно загрузить системы на Ваш компьютер через меню "
                              "\"Системы\" - \"Загрузить\"."),
                           count);
        return play;
    }

    const QString fileName = found.first();
    play.path = QDir(systemsDir).filePath(fileName);
    play.name = QFileInfo(fileName).completeBaseName();

    QByteArray bytes;
    try {
        bytes = readWholeFile(play.path);
    } catch (const Error& e) {
        // Read failures are returned in the play, not thrown.
        return failedLoad(std::move(play), fmt(tr("Ошибка чтения файла \"%s\": %s"), fileName, e.text()));
    }
    // Every line counts: a line passed over would lose the system's
    // guarantee without a word, a repeated one would be staked twice.
    std::vector<SystemEntry> entries;
    try {
        // Indexes are bounded by count, the size of chosen, so chosen[index - 1] below stays in
        // range.
        entries = readSystemEntries(systemFileLines(bytes), count, fmt(tr("файла системы \"%s\""), fileName));
    } catch (const Error& e) {
        return failedLoad(std::move(play), e.text());
    }
    // A file holding only blank lines passes readSystemEntries but gives no combination.
    if (entries.empty())
        return failedLoad(std::move(play), fmt(tr("Файл системы \"%s\" не содержит ни одной комбинации!"), fileName));

    play.combs.reserve(entries.size());
    for (const SystemEntry& entry : entries) {
        TComb comb;
        for (size_t j = 0; j < entry.indexes.size(); ++j)
            comb.n[j] = static_cast<uint8_t>(chosen[static_cast<size_t>(entry.indexes[j] - 1)]);
        std::sort(comb.n.begin(), comb.n.end());
        play.combs.push_back(comb);
    }
    play.ok = true;
    return play;
}

}  // namespace zircon
