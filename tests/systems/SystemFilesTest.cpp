/*
 * Tests the layer that finds, names and reads system files. It covers the folder and file names,
 * the local systems a catalogue list leaves out, the chosen numbers gathered from combinations,
 * and the splitting of text into five-index entries with damaged or repeated lines refused. It
 * also covers loadSystemPlay, which picks the file for the count of chosen numbers and maps its
 * indexes onto those numbers. File tests build their folders in a TempDir, and the expected
 * messages are the program's Russian texts, compared exactly or by their start.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <iterator>

#include "core/Error.h"
#include "support/TempDir.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemPlay.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// Each value is narrowed to uint8_t, which holds every lottery number 1..69 unchanged.
TComb comb(int a, int b, int c, int d, int e)
{
    return TComb{{static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                  static_cast<uint8_t>(d), static_cast<uint8_t>(e)}};
}

// Six chosen numbers, so loadSystemPlay looks for a file named 5-06-…; index 1 maps to 3 and index
// 6 to 60.
const std::vector<int> kSix = {3, 17, 40, 41, 55, 60};

// The exact not-found text for a count; tests compare play.error to it for equality, so any change
// in the program's wording must be made here too.
QString notFound(int count)
{
    return QStringLiteral("Система для %1 чисел не найдена или не загружена на компьютер!").arg(count);
}

TEST(SystemNames, FolderAndFileNames)
{
    EXPECT_EQ(systemsDirectory(QStringLiteral("/data")), QStringLiteral("/data/Systems"));
    // The count is padded to two digits and the id to four, and 12345 shows that a wider id keeps
    // all its digits.
    const struct {
        int nums, block, id;
        const char* name;
    } cases[] = {
        {12, 3, 42, "5-12-3_0042.dat"},
        {6, 0, 1, "5-06-0_0001.dat"},
        {69, 4, 12345, "5-69-4_12345.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemFileName(c.nums, c.block, c.id), QString::fromLatin1(c.name));
}

// The systems on this computer that a catalogue list leaves out: one built
// here, one fetched before and not listed now; a listed one, and a file of
// another name, are not among them.
TEST(SystemNames, LocalSystemsTheCatalogueDoesNotListAreFoundByTheirNames)
{
    TempDir temp;
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("Systems")));
    // Three lines for eight numbers with id 0, a system built on this computer; csize must come
    // out as 3.
    temp.write(QStringLiteral("Systems/5-08-2_0000.dat"), "01 02 03 04 05\r\n04 05 06 07 08\r\n01 02 06 07 08\r\n");
    // Id 42 with block 0, while the list's id 42 has block 1, so this file counts as unlisted.
    temp.write(QStringLiteral("Systems/5-06-0_0042.dat"), "01 02 03 04 06\r\n02 03 04 05 06\r\n");
    // Matches the listed record in id, count and block, so it is left out.
    temp.write(QStringLiteral("Systems/5-07-3_0043.dat"), "01 02 03 04 07\r\n");
    // A name not in the 5-NN-B_ID form is never taken for a system.
    temp.write(QStringLiteral("Systems/notes.dat"), "not a system\r\n");
    const QString dir = systemsDirectory(temp.path());
    SystemRecord listed;
    listed.id = 43;
    listed.nums = 7;
    listed.block = 3;
    SystemRecord otherBlock;  // the same id for another system does not name the file
    otherBlock.id = 42;
    otherBlock.nums = 6;
    otherBlock.block = 1;
    const std::vector<SystemRecord> found = unlistedLocalSystems(dir, {listed, otherBlock});
    struct Expected {
        int id, nums, block, lines;
    };
    // The order the result must keep: id 42 for six numbers before id 0 for eight; lines is
    // compared with csize, the number of entries read from the file.
    const Expected expected[] = {{42, 6, 0, 2}, {0, 8, 2, 3}};
    ASSERT_EQ(found.size(), std::size(expected));
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].id, expected[i].id);
        EXPECT_EQ(found[i].nums, expected[i].nums);
        EXPECT_EQ(found[i].block, expected[i].block);
        EXPECT_EQ(found[i].csize, expected[i].lines);
    }
    // With an empty list, all three well-named files come back and notes.dat still does not.
    EXPECT_EQ(unlistedLocalSystems(dir, {}).size(), 3u);
    // A folder that does not exist gives an empty result rather than an error.
    EXPECT_TRUE(unlistedLocalSystems(systemsDirectory(temp.path() + QStringLiteral("/none")), {}).empty());
}

TEST(SystemChosenNumbers, DistinctInOrderOfFirstAppearance)
{
    const std::vector<TComb> list = {comb(3, 17, 40, 41, 55), comb(60, 3, 17, 1, 2), comb(55, 2, 69, 1, 3)};
    // Repeated numbers are dropped, so 3, 17 and 55 appear once, at their first place.
    EXPECT_EQ(systemChosenNumbers(list.data(), list.size()), (std::vector<int>{3, 17, 40, 41, 55, 60, 1, 2, 69}));
    EXPECT_EQ(systemChosenNumbers(list.data(), 1), (std::vector<int>{3, 17, 40, 41, 55}));
    // A count of zero gives an empty result even though the pointer is valid.
    EXPECT_TRUE(systemChosenNumbers(list.data(), 0).empty());

    // A list that names every number, many of them again and again, gives
    // each once: 69 at most.
    std::vector<TComb> all;
    // Three rounds of runs from 69 down in steps of two: 69..65, 67..63, …, 5..1. The runs overlap
    // and together name 1..69, each many times.
    for (int round = 0; round < 3; ++round)
        for (int first = 69; first >= 5; first -= 2)
            all.push_back(comb(first, first - 1, first - 2, first - 3, first - 4));
    const std::vector<int> chosen = systemChosenNumbers(all.data(), all.size());
    ASSERT_EQ(chosen.size(), 69u);
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 69; ++i)
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    // The first combination starts with 69, so it is first in the result.
    EXPECT_EQ(chosen.front(), 69);
}

TEST(SystemLines, EveryListedSeparatorParts)
{
    const char separators[] = {' ', '*', '+', ',', '-', '.', '/', ':', ';', '=', '\\', '_', '|', '~'};
    for (char sep : separators) {
        QByteArray line = QByteArrayLiteral("01");
        // Builds "01", the separator, then 02, 03, 04 and 10, the last to check that two-digit
        // words are read.
        for (const char* w : {"02", "03", "04", "10"})
            line += sep + QByteArray(w);
        const auto entries = parseSystemLines(line);
        ASSERT_EQ(entries.size(), 1u) << sep;
        EXPECT_EQ(entries[0], (std::array<int, 5>{1, 2, 3, 4, 10})) << sep;
    }
}

TEST(SystemLines, EntriesAndBlankLines)
{
    const struct {
        const char* text;
        std::vector<std::array<int, 5>> entries;
    } cases[] = {
        {"01 02 03 04 05\r\n06 05 04 03 02\r\n", {{1, 2, 3, 4, 5}, {6, 5, 4, 3, 2}}},
        {"1 2 3 4 5\n6 7 8 9 10", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}},
        {"1 2 3 4 5\r6 7 8 9 10\r", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}},
        {"\r\n\r\n1 2 3 4 5\r\n\r\n   \r\n", {{1, 2, 3, 4, 5}}},
        {"  1 ,\t2\t; 3 -- 4 |5  ", {{1, 2, 3, 4, 5}}},  // words trimmed, runs of separators
        {"", {}},
    };
    // The cases cover CRLF, LF and lone CR line ends, skipped blank or blank-looking lines, a
    // missing final line end, trimmed words and mixed runs of separators.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSystemLines(QByteArray(c.text)), c.entries);
    }
}

TEST(SystemLines, ADamagedOrRepeatedLineIsRefusedByItsNumberAndText)
{
    // Passing a line over would lose the system's guarantee without a word;
    // a repeated line would be staked twice.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 2 3 4 5\r\n1 2 3 4\r\n", "Строка 2 списка не содержит пяти номеров чисел: \"1 2 3 4\""},
        {"1 2 3 4 5\r\n\r\n1 2 3 4 5 6", "Строка 3 списка не содержит пяти номеров чисел: \"1 2 3 4 5 6\""},
        {"1 2 x 4 5", "Строка 1 списка не содержит пяти номеров чисел: \"1 2 x 4 5\""},
        {"1 2 3 4 99999999999\r\n", "Строка 1 списка не содержит пяти номеров чисел"},  // not a 32-bit integer
        {"1 2 3 4 5\r\n6 7 8 9 10\r\n1 2 3 4 5\r\n", "Строка 3 списка повторяет строку 1: \"1 2 3 4 5\""},
        {"1 2 3 4 5\r\n05 04 03 02 01", "Строка 2 списка повторяет строку 1: \"05 04 03 02 01\""},
        {"1 2 3 4 4", "Строка 1 списка содержит повторяющиеся номера чисел: \"1 2 3 4 4\""},
        {"1 2 3 4 13", "Строка 1 списка: номер числа 13 вне пределов 1..12: \"1 2 3 4 13\""},
        {"0 2 3 4 5", "Строка 1 списка: номер числа 0 вне пределов 1..12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readSystemEntries(systemFileLines(QByteArray(c.text)), 12, QStringLiteral("списка"));
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // Only the start is compared, so a message may add more after the quoted line.
            EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
    // A line of a megabyte is shown by its beginning only.
    const QByteArray huge = "1 2 3 4 5\r\n" + QByteArray(1 << 20, '7');
    try {
        parseSystemLines(huge);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_LT(e.text().size(), 300);
    }
    // 5,000 copies of one line are one line repeated, not 5,000 stakes.
    QByteArray repeated;
    for (int i = 0; i < 5000; ++i)
        repeated += "01 02 03 04 05\r\n";
    // Identical lines are refused as repeats however many there are.
    EXPECT_THROW(parseSystemLines(repeated), Error);
}

class SystemPlayTest : public ::testing::Test {
protected:
    // Every test of this fixture starts with an empty Systems folder; a failed ASSERT here stops
    // the test.
    void SetUp() override { ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("Systems"))); }
    QString dir() const { return systemsDirectory(temp.path()); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        temp.write(QStringLiteral("Systems/") + name, bytes);
    }

    TempDir temp;
};

TEST_F(SystemPlayTest, IndexesMapOntoTheChosenNumbersAndEachCombinationIsSorted)
{
    // Both files serve six numbers; the 5-06-0_0001 file sorts first by name and is the one read.
    put(QStringLiteral("5-06-1_0007.dat"), QByteArrayLiteral("01 02 03 04 05\r\n"));  // later by name
    put(QStringLiteral("5-06-0_0001.dat"), QByteArrayLiteral("01 02 03 04 05\r\n06 05 04 03 02\r\n"
                                                             "\r\n02;06;01;03;04\r\n"));
    // A system for seven numbers is never picked for six.
    put(QStringLiteral("5-07-0_0002.dat"), QByteArrayLiteral("07 06 05 04 03\r\n"));  // another count

    const SystemPlay play = loadSystemPlay(dir(), kSix);
    ASSERT_TRUE(play.ok) << play.error.toStdString();
    EXPECT_EQ(play.path, QDir(dir()).filePath(QStringLiteral("5-06-0_0001.dat")));
    EXPECT_EQ(play.name, QStringLiteral("5-06-0_0001"));
    // Index 1 is 3, index 6 is 60.
    EXPECT_EQ(play.combs, (TCombsArray{comb(3, 17, 40, 41, 55), comb(17, 40, 41, 55, 60),
                                       comb(3, 17, 40, 41, 60)}));
    EXPECT_TRUE(play.error.isEmpty());
    EXPECT_TRUE(play.message.isEmpty());

    // The numbers keep the order they were chosen in: index k is the k-th.
    const SystemPlay reversed = loadSystemPlay(dir(), {60, 55, 41, 40, 17, 3});
    ASSERT_TRUE(reversed.ok);
    // With index 1 now 60, 01..05 maps to 60 55 41 40 17 and is sorted to 17 40 41 55 60.
    EXPECT_EQ(reversed.combs, (TCombsArray{comb(17, 40, 41, 55, 60), comb(3, 17, 40, 41, 55),
                                           comb(3, 40, 41, 55, 60)}));
}

TEST_F(SystemPlayTest, NoSystemForTheCountIsReportedWithTheWayToGetOne)
{
    put(QStringLiteral("5-07-0_0002.dat"), QByteArrayLiteral("01 02 03 04 05\r\n"));
    put(QStringLiteral("4-06-0_0002.dat"), QByteArrayLiteral("01 02 03 04 05\r\n"));
    // The files present serve seven numbers or start with 4-, so neither serves six.
    const struct {
        QString folder;
        std::vector<int> chosen;
    } cases[] = {
        {dir(), kSix},
        {dir(), {}},
        {temp.file(QStringLiteral("nowhere")), kSix},
    };
    for (const auto& c : cases) {
        const int count = static_cast<int>(c.chosen.size());
        SCOPED_TRACE(count);
        const SystemPlay play = loadSystemPlay(c.folder, c.chosen);
        EXPECT_FALSE(play.ok);
        EXPECT_TRUE(play.path.isEmpty());
        EXPECT_TRUE(play.combs.empty());
        EXPECT_EQ(play.error, notFound(count));
        // The message is the error, two CRs, then how to download systems.
        EXPECT_EQ(play.message, notFound(count) + QStringLiteral(
                                    "\r\rПеред системной игрой необходимо предварительно загрузить системы на Ваш "
                                    "компьютер через меню \"Системы\" - \"Загрузить\"."));
    }
}

TEST_F(SystemPlayTest, AFileThatCannotServeFailsWithItsReason)
{
    // Each case overwrites the same file, so the folder always holds one system for six numbers.
    const struct {
        QByteArray content;
        QString mustName;  // what the reason has to mention
    } cases[] = {
        {QByteArrayLiteral("01 02 03 04 05\r\n01 02 07 04 05\r\n"), QStringLiteral("2")},  // index past the count
        {QByteArrayLiteral("\r\n\r\n00 01 02 03 04\r\n"), QStringLiteral("3")},          // index 0
        {QByteArrayLiteral("\r\n  \r\n"), QString()},                                   // no entry at all
        {QByteArray(), QString()},
        // A damaged line is not passed over: the rest would not keep the
        // system's guarantee.
        {QByteArrayLiteral("01 02 03 04 05\r\n01 02 03 04\r\n02 03 04 05 06\r\n"),
         QStringLiteral("Строка 2 файла системы \"5-06-0_0001.dat\" не содержит пяти номеров чисел: \"01 02 03 04\"")},
        {QByteArrayLiteral("01 02 03 04 05\r\njunk\r\n"), QStringLiteral("Строка 2 ")},
        // Nor is a repeated one: it would be staked twice.
        {QByteArrayLiteral("01 02 03 04 05\r\n02 03 04 05 06\r\n05 04 03 02 01\r\n"),
         QStringLiteral("Строка 3 файла системы \"5-06-0_0001.dat\" повторяет строку 1: \"05 04 03 02 01\"")},
        {QByteArrayLiteral("01 02 03 04 05\r\n01 01 03 04 05\r\n"), QStringLiteral("повторяющиеся номера")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        put(QStringLiteral("5-06-0_0001.dat"), c.content);
        const SystemPlay play = loadSystemPlay(dir(), kSix);
        EXPECT_FALSE(play.ok);
        EXPECT_TRUE(play.combs.empty());
        // The path is set even when reading fails, unlike the not-found case, where it stays
        // empty.
        EXPECT_EQ(play.path, QDir(dir()).filePath(QStringLiteral("5-06-0_0001.dat")));
        EXPECT_FALSE(play.error.isEmpty());
        EXPECT_NE(play.error, notFound(6));
        EXPECT_TRUE(play.error.contains(QStringLiteral("5-06-0_0001.dat")));
        if (!c.mustName.isEmpty()) {
            EXPECT_TRUE(play.error.contains(c.mustName)) << play.error.toStdString();
        }
        // The message is the error with a fixed loading-failure heading and two CRs.
        EXPECT_EQ(play.message, QStringLiteral("Ошибка загрузки комбинаций системы!\r\r") + play.error);
    }
}

}  // namespace
