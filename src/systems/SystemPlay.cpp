#include "systems/SystemPlay.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Lottery.h"
#include "core/Tr.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"

namespace zircon {

namespace {

SystemPlay failedLoad(SystemPlay play, const QString& reason)
{
    play.ok = false;
    play.combs.clear();
    play.error = reason;
    play.message = fmt(tr("Ошибка загрузки комбинаций системы!\r\r%s"), reason);
    return play;
}

}  // namespace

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

SystemPlay loadSystemPlay(const QString& systemsDir, const std::vector<int>& chosen)
{
    SystemPlay play;
    const int count = static_cast<int>(chosen.size());
    // Files of systems no longer in the catalogue may outlive the download
    // that should have replaced them: the newest one is what was fetched or
    // built last, so it is played (the play's comment names it).
    const QStringList found = count >= 1 && count <= kMainMax ? systemFilesNewestFirst(systemsDir, count) : QStringList();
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
    // Every line counts: a line passed over would lose the system's
    // guarantee without a word, a repeated one would be staked twice.
    std::vector<SystemEntry> entries;
    try {
        entries = readSystemEntries(systemFileLines(bytes), count, fmt(tr("файла системы \"%s\""), fileName));
    } catch (const Error& e) {
        return failedLoad(std::move(play), e.text());
    }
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
