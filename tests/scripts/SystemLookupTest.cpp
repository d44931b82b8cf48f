/*
 * Tests the system lookup used for system play: naming the Systems folder and its files,
 * collecting distinct numbers from a combination list, parsing a system file's text lines, and
 * loading a system for a set of chosen numbers. parseSystemLines turns bytes into five-number
 * entries and counts the lines it passes over. loadSystemPlay looks in the Systems folder for a
 * file matching the count of chosen numbers, maps each entry's 1-based indexes onto those numbers,
 * and sorts each resulting combination. The fixture creates the Systems subfolder in a fresh
 * temporary directory before every play test.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

#include "scripts/SystemLookup.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// The casts let callers write plain int arguments; brace-initialising uint8_t members straight
// from non-constant ints would be a narrowing error.
TComb comb(int a, int b, int c, int d, int e)
{
    return TComb{{static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                  static_cast<uint8_t>(d), static_cast<uint8_t>(e)}};
}

// Six chosen numbers, so files with count 06 apply. A file index k maps to the k-th element: index
// 1 gives 3 and index 6 gives 60.
const std::vector<int> kSix = {3, 17, 40, 41, 55, 60};

// The exact not-found text expected for `count` numbers. The count is printed without padding, so
// 6 gives "6", while file names pad it to two digits.
QString notFound(int count)
{
    return QStringLiteral("Система для %1 чисел не найдена или не загружена на компьютер!").arg(count);
}

TEST(SystemNames, FolderAndFileNames)
{
    EXPECT_EQ(systemsDirectory(QStringLiteral("/data")), QStringLiteral("/data/Systems"));
    // Each case pads the count to two digits and the id to at least four. The 12345 case shows
    // that a longer id is kept whole rather than cut.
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

TEST(SystemChosenNumbers, DistinctInOrderOfFirstAppearance)
{
    // Order of first appearance: the first combination gives 3,17,40,41,55; the second adds only
    // 60, 1 and 2; the third adds only 69.
    const std::vector<TComb> list = {comb(3, 17, 40, 41, 55), comb(60, 3, 17, 1, 2), comb(55, 2, 69, 1, 3)};
    EXPECT_EQ(systemChosenNumbers(list.data(), list.size()), (std::vector<int>{3, 17, 40, 41, 55, 60, 1, 2, 69}));
    // The count argument limits how many combinations are read. With 1, only the first is used;
    // with 0, the result is empty.
    EXPECT_EQ(systemChosenNumbers(list.data(), 1), (std::vector<int>{3, 17, 40, 41, 55}));
    EXPECT_TRUE(systemChosenNumbers(list.data(), 0).empty());

    // A list that names every number, many of them again and again, gives
    // each once: 69 at most.
    std::vector<TComb> all;
    // The variable first runs 69, 67, … 5 (33 values), and each combination covers first-4..first,
    // so together they cover 1..69. Three rounds give 99 combinations but still only 69 distinct
    // numbers.
    for (int round = 0; round < 3; ++round)
        for (int first = 69; first >= 5; first -= 2)
            all.push_back(comb(first, first - 1, first - 2, first - 3, first - 4));
    const std::vector<int> chosen = systemChosenNumbers(all.data(), all.size());
    ASSERT_EQ(chosen.size(), 69u);
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 69; ++i)
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    // The first combination begins with 69, so 69 is the first number seen.
    EXPECT_EQ(chosen.front(), 69);
}

TEST(SystemLines, EveryListedSeparatorParts)
{
    // Each of these 14 characters must split a line the same way. The built line is 01, 02, 03,
    // 04, 10 joined by that separator, and the leading zeros must parse.
    const char separators[] = {' ', '*', '+', ',', '-', '.', '/', ':', ';', '=', '\\', '_', '|', '~'};
    for (char sep : separators) {
        QByteArray line = QByteArrayLiteral("01");
        for (const char* w : {"02", "03", "04", "10"})
            line += sep + QByteArray(w);
        // Starting at -1 shows that the parser writes the bad-line count even when it is zero.
        int bad = -1;
        const auto entries = parseSystemLines(line, &bad);
        ASSERT_EQ(entries.size(), 1u) << sep;
        EXPECT_EQ(entries[0], (std::array<int, 5>{1, 2, 3, 4, 10})) << sep;
        EXPECT_EQ(bad, 0) << sep;
    }
}

// CRLF, bare LF and bare CR all end a line. Blank and whitespace-only lines are neither entries
// nor bad. Lines with four words, six words or a non-number are each bad, giving 3. A word that
// overflows 32 bits also makes its line bad.
TEST(SystemLines, EntriesAndPassedOverLines)
{
    const struct {
        const char* text;
        std::vector<std::array<int, 5>> entries;
        int bad;
    } cases[] = {
        {"01 02 03 04 05\r\n06 05 04 03 02\r\n", {{1, 2, 3, 4, 5}, {6, 5, 4, 3, 2}}, 0},
        {"1 2 3 4 5\n6 7 8 9 10", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 0},
        {"1 2 3 4 5\r6 7 8 9 10\r", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, 0},
        {"\r\n\r\n1 2 3 4 5\r\n\r\n   \r\n", {{1, 2, 3, 4, 5}}, 0},
        {"  1 ,\t2\t; 3 -- 4 |5  ", {{1, 2, 3, 4, 5}}, 0},   // words trimmed, runs of separators
        {"1 2 3 4\r\n1 2 3 4 5 6\r\n1 2 x 4 5\r\n1 2 3 4 5", {{1, 2, 3, 4, 5}}, 3},
        {"1 2 3 4 99999999999\r\n", {}, 1},                // not a 32-bit integer
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int bad = -1;
        EXPECT_EQ(parseSystemLines(QByteArray(c.text), &bad), c.entries);
        EXPECT_EQ(bad, c.bad);
    }
    // The bad-line counter argument may be left out.
    EXPECT_EQ(parseSystemLines(QByteArrayLiteral("1 2 3 4 5")).size(), 1u) << "the count is optional";
}

class SystemPlayTest : public ::testing::Test {
protected:
    // An ASSERT failure inside SetUp stops the test before its body runs, so every play test can
    // rely on the Systems folder existing.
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
    // Both 06 files qualify; the loader must choose 5-06-0_0001 over this one.
    put(QStringLiteral("5-06-1_0007.dat"), QByteArrayLiteral("01 02 03 04 05\r\n"));  // later by name
    // Trace with kSix: "06 05 04 03 02" maps to 60,55,41,40,17 and sorts to 17,40,41,55,60.
    // "02;06;01;03;04" becomes 3,17,40,41,60. "not a line" is passed over without failing the
    // load.
    put(QStringLiteral("5-06-0_0001.dat"), QByteArrayLiteral("01 02 03 04 05\r\n06 05 04 03 02\r\n"
                                                             "not a line\r\n02;06;01;03;04\r\n"));
    put(QStringLiteral("5-07-0_0002.dat"), QByteArrayLiteral("07 06 05 04 03\r\n"));  // another count

    const SystemPlay play = loadSystemPlay(dir(), kSix);
    ASSERT_TRUE(play.ok) << play.error.toStdString();
    EXPECT_EQ(play.path, QDir(dir()).filePath(QStringLiteral("5-06-0_0001.dat")));
    // The name is the file name without ".dat".
    EXPECT_EQ(play.name, QStringLiteral("5-06-0_0001"));
    // Index 1 is 3, index 6 is 60.
    EXPECT_EQ(play.combs, (TCombsArray{comb(3, 17, 40, 41, 55), comb(17, 40, 41, 55, 60),
                                       comb(3, 17, 40, 41, 60)}));
    EXPECT_TRUE(play.error.isEmpty());
    EXPECT_TRUE(play.message.isEmpty());

    // The numbers keep the order they were chosen in: index k is the k-th.
    const SystemPlay reversed = loadSystemPlay(dir(), {60, 55, 41, 40, 17, 3});
    ASSERT_TRUE(reversed.ok);
    EXPECT_EQ(reversed.combs, (TCombsArray{comb(17, 40, 41, 55, 60), comb(3, 17, 40, 41, 55),
                                           comb(3, 40, 41, 55, 60)}));
}

TEST_F(SystemPlayTest, NoSystemForTheCountIsReportedWithTheWayToGetOne)
{
    // Neither file serves six numbers: one has count 07, and the other does not start with 5.
    put(QStringLiteral("5-07-0_0002.dat"), QByteArrayLiteral("01 02 03 04 05\r\n"));
    put(QStringLiteral("4-06-0_0002.dat"), QByteArrayLiteral("01 02 03 04 05\r\n"));
    // Three cases: a folder holding only other counts, no chosen numbers (count 0), and a folder
    // that does not exist. All must give the same not-found result with an empty path.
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
        // The message is the error followed by two CRs and the instruction to download systems
        // first.
        EXPECT_EQ(play.message, notFound(count) + QStringLiteral(
                                    "\r\rПеред системной игрой необходимо предварительно загрузить системы на Ваш "
                                    "компьютер через меню \"Системы\" - \"Загрузить\"."));
    }
}

TEST_F(SystemPlayTest, AFileThatCannotServeFailsWithItsReason)
{
    const struct {
        QByteArray content;
        QString mustName;  // what the reason has to mention
    } cases[] = {
        {QByteArrayLiteral("01 02 03 04 05\r\n01 02 07 04 05\r\n"), QStringLiteral("2")},  // index past the count
        {QByteArrayLiteral("\r\n\r\n00 01 02 03 04\r\n"), QStringLiteral("3")},          // index 0
        {QByteArrayLiteral("junk\r\n1 2 3\r\n"), QString()},                             // no entry at all
        {QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        // Each case overwrites the same file, so exactly one candidate exists per iteration.
        put(QStringLiteral("5-06-0_0001.dat"), c.content);
        const SystemPlay play = loadSystemPlay(dir(), kSix);
        EXPECT_FALSE(play.ok);
        EXPECT_TRUE(play.combs.empty());
        // Unlike the not-found case, the path is set, because the file was found but could not
        // serve.
        EXPECT_EQ(play.path, QDir(dir()).filePath(QStringLiteral("5-06-0_0001.dat")));
        EXPECT_FALSE(play.error.isEmpty());
        EXPECT_NE(play.error, notFound(6));
        EXPECT_TRUE(play.error.contains(QStringLiteral("5-06-0_0001.dat")));
        if (!c.mustName.isEmpty()) {
            EXPECT_TRUE(play.error.contains(c.mustName)) << play.error.toStdString();
        }
        // The message prefixes the error with the load-error header and two CRs.
        EXPECT_EQ(play.message, QStringLiteral("Ошибка загрузки комбинаций системы!\r\r") + play.error);
    }
}

}  // namespace
