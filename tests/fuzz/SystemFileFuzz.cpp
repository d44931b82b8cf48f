// System files of the folder "Systems" (and the same lines downloaded from
// the catalogue): a file is refused with a message naming a line, or every
// line it holds is five different indexes of 1..N, no two lines the same
// five, and its lines written out as the catalogue's download normalises
// them read back to the same entries; system play over the file stakes one
// sorted combination of the chosen numbers per entry.
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

#include "core/Error.h"
#include "fuzz/FuzzCheck.h"
#include "online/SystemsCatalogue.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemPlay.h"

using namespace zircon;

namespace {

// The first byte picks the count of numbers the system is played with.
int numbersOf(const uint8_t* data, size_t size)
{
    return size == 0 ? kSystemMinNumbers : kSystemMinNumbers + data[0] % (kSystemMaxNumbers - kSystemMinNumbers + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const int numbers = numbersOf(data, size);
    const QStringList lines = systemFileLines(bytes);

    std::vector<SystemEntry> entries;
    bool refused = false;
    try {
        entries = readSystemEntries(lines, numbers, QStringLiteral("файла"));
    } catch (const Error& e) {
        refused = true;
        FUZZ_CHECK(e.text().startsWith(QStringLiteral("Строка ")));
        FUZZ_CHECK(e.text().size() < 400);
    }

    // The catalogue's download reads the same lines the same way.
    QStringList normalised;
    bool downloadRefused = false;
    try {
        normalised = validatedSystemLines(lines, numbers, static_cast<int>(entries.size()));
    } catch (const Error&) {
        downloadRefused = true;
    }
    FUZZ_CHECK(downloadRefused == refused);

    std::set<std::array<int, 5>> distinct;
    int previousLine = 0;
    for (const SystemEntry& e : entries) {
        FUZZ_CHECK(e.lineNumber > previousLine && e.lineNumber <= lines.size());
        previousLine = e.lineNumber;
        std::array<int, 5> sorted = e.indexes;
        std::sort(sorted.begin(), sorted.end());
        FUZZ_CHECK(sorted.front() >= 1 && sorted.back() <= numbers);
        FUZZ_CHECK(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        FUZZ_CHECK(distinct.insert(sorted).second);
    }
    if (!refused) {
        const std::vector<SystemEntry> back =
            readSystemEntries(normalised, numbers, QStringLiteral("файла"));
        FUZZ_CHECK(back.size() == entries.size());
        for (size_t i = 0; i < back.size(); ++i)
            FUZZ_CHECK(back[i].indexes == entries[i].indexes);
    }

    // System play reads the file from the folder as the window does.
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    const QString dir = folder.path();
    for (const QString& old : QDir(dir).entryList(QDir::Files))
        QFile::remove(QDir(dir).filePath(old));
    QFile file(QDir(dir).filePath(systemFileName(numbers, 0, 1)));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    std::vector<int> chosen;
    for (int n = 0; n < numbers; ++n)
        chosen.push_back(69 - n);
    const SystemPlay play = loadSystemPlay(dir, chosen);
    FUZZ_CHECK(play.ok == (!refused && !entries.empty()));
    if (!play.ok) {
        FUZZ_CHECK(!play.error.isEmpty());
        FUZZ_CHECK(play.message == QStringLiteral("Ошибка загрузки комбинаций системы!\r\r") + play.error);
        FUZZ_CHECK(play.combs.empty());
        return 0;
    }
    FUZZ_CHECK(play.combs.size() == entries.size());
    for (size_t i = 0; i < play.combs.size(); ++i) {
        const TComb& c = play.combs[i];
        FUZZ_CHECK(std::is_sorted(c.n.begin(), c.n.end()));
        std::array<uint8_t, 5> expected{};
        for (size_t j = 0; j < 5; ++j)
            expected[j] = static_cast<uint8_t>(chosen[static_cast<size_t>(entries[i].indexes[j] - 1)]);
        std::sort(expected.begin(), expected.end());
        FUZZ_CHECK(std::equal(expected.begin(), expected.end(), c.n.begin()));
    }
    return 0;
}
