#include "scripts/SystemLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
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
    static const QString separators = QStringLiteral(" *+,-./:;=\\_|~");
    return separators.contains(c);
}

// The five indexes of one line of a system file, or nothing when the line
// is not an entry.
std::optional<std::array<int, 5>> systemEntry(const QString& line)
{
    std::array<int, 5> entry{};
    int count = 0;
    const qsizetype n = line.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isSystemSeparator(line[i]))
            continue;
        const QString word = line.mid(start, i - start).trimmed();
        start = i + 1;
        if (word.isEmpty())
            continue;
        const std::optional<int32_t> value = parseIntStrict(word);
        if (!value || count == kSystemLength)
            return std::nullopt;
        entry[static_cast<size_t>(count++)] = *value;
    }
    if (count != kSystemLength)
        return std::nullopt;
    return entry;
}

struct NumberedEntry {
    int lineNumber;  // 1-based line of the file
    std::array<int, 5> indexes;
};

std::vector<NumberedEntry> numberedSystemEntries(const QByteArray& bytes, int* badLines)
{
    std::vector<NumberedEntry> entries;
    int bad = 0;
    // The files are plain ASCII; Latin-1 keeps any stray byte one character
    // wide, so such a line is merely not an entry.
    const QStringList lines = splitTextLines(QString::fromLatin1(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (auto entry = systemEntry(lines[i]))
            entries.push_back({static_cast<int>(i + 1), *entry});
        else if (!lines[i].trimmed().isEmpty())
            ++bad;
    }
    if (badLines)
        *badLines = bad;
    return entries;
}

SystemPlay failedLoad(SystemPlay play, const QString& reason)
{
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
    return fmt(QStringLiteral("%d-%.2d-%d_%.4d.dat"), kSystemLength, nums, block, id);
}

std::vector<int> systemChosenNumbers(const TComb* combs, size_t count)
{
    std::vector<int> chosen;
    std::array<bool, kMainMax + 1> seen{};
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

std::vector<std::array<int, 5>> parseSystemLines(const QByteArray& bytes, int* badLines)
{
    std::vector<std::array<int, 5>> result;
    for (const NumberedEntry& e : numberedSystemEntries(bytes, badLines))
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
        return failedLoad(std::move(play), fmt(tr("Ошибка чтения файла \"%s\": %s"), fileName, e.text()));
    }
    const std::vector<NumberedEntry> entries = numberedSystemEntries(bytes, nullptr);
    if (entries.empty())
        return failedLoad(std::move(play), fmt(tr("Файл системы \"%s\" не содержит ни одной комбинации!"), fileName));

    play.combs.reserve(entries.size());
    for (const NumberedEntry& entry : entries) {
        TComb comb;
        for (size_t j = 0; j < entry.indexes.size(); ++j) {
            const int k = entry.indexes[j];
            // A system made for another count would wheel numbers that were
            // never chosen; refusing it names the line to correct.
            if (k < 1 || k > count)
                return failedLoad(std::move(play),
                                  fmt(tr("Строка %d файла системы \"%s\": номер числа %d вне пределов 1..%d!"),
                                      entry.lineNumber, fileName, k, count));
            comb.n[j] = static_cast<uint8_t>(chosen[static_cast<size_t>(k - 1)]);
        }
        std::sort(comb.n.begin(), comb.n.end());
        play.combs.push_back(comb);
    }
    play.ok = true;
    return play;
}

}  // namespace zircon
