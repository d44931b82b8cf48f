/*
 * Tests Script, an in-memory list of script lines, and the reading and writing of script files. A
 * Script throws Error for an index outside its lines or for a line holding CR or LF, and a refused
 * call leaves the lines as they were; appendScript keeps two scripts apart by exactly one empty
 * line. readScriptFile accepts CR, LF or CRLF as line ends and reports, by index, lines that do
 * not read back, but keeps them unchanged. writeScriptFile writes Windows-1251 with CRLF after
 * every line, so a read followed by a write returns the same bytes. A missing file or one holding
 * a zero byte is refused with Error.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "scripts/Script.h"
#include "scripts/ScriptFile.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// With two lines, only indexes 0 and 1 are valid; the error text carries the bad index as given,
// negative included.
TEST(ScriptLines, AnIndexOutsideTheScriptIsRefusedByItsNumber)
{
    Script script(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    for (int bad : {-1, 2, 5}) {
        try {
            script.line(bad);
            FAIL() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Запись со индексом %1 в файле данных не найдена!").arg(bad));
        }
        EXPECT_THROW(script.setLine(bad, QStringLiteral("x")), Error);
        EXPECT_THROW(script.remove(bad), Error);
    }
    // Index 2 is one past the end, so the swap fails before either line moves, as the next check
    // confirms.
    EXPECT_THROW(script.swap(1, 2), Error);
    EXPECT_EQ(script.lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // append returns the new line's index, here 2, which then makes swap(0, 2) valid.
    EXPECT_EQ(script.append(QStringLiteral("c")), 2);
    script.swap(0, 2);
    EXPECT_EQ(script.lines(), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
}

TEST(ScriptLines, ALineBreakInsideALineIsRefused)
{
    Script script(QStringList{QStringLiteral("a")});
    // Both a lone LF and a lone CR count as a line break, in append and in setLine alike.
    EXPECT_THROW(script.append(QStringLiteral("x\ny")), Error);
    EXPECT_THROW(script.setLine(0, QStringLiteral("x\ry")), Error);
    EXPECT_EQ(script.lines(), QStringList{QStringLiteral("a")});
}

// Lines already in the script, the lines appended, and the lines expected afterwards.
struct AppendCase {
    QStringList script;
    QStringList added;
    QStringList expected;
};

class AppendScriptTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendScriptTest, KeepsTheScriptsApartByOneSeparator)
{
    Script script(GetParam().script);
    script.appendScript(GetParam().added);
    EXPECT_EQ(script.lines(), GetParam().expected);
}

// Options, seven blank filters and an empty comment: eight bars in all.
const QString a = QStringLiteral("A| | | | | | | |");
const QString b = QStringLiteral("B| | | | | | | |");
const QString blanks = QStringLiteral("  ");

// An empty script takes the added lines as they are, with no separator in front.
INSTANTIATE_TEST_SUITE_P(Cases, AppendScriptTest,
                         ::testing::Values(AppendCase{{}, {a, QString(), b}, {a, QString(), b}},
                                           AppendCase{{a}, {b}, {a, QString(), b}},
                                           // A script ending with a separator gets no second one.
                                           AppendCase{{a, QString()}, {b}, {a, QString(), b}},
                                           // A line of blanks is no separator to keep them apart.
                                           AppendCase{{a, blanks}, {b}, {a, blanks, QString(), b}},
                                           // An empty file leaves the script as it is.
                                           AppendCase{{a}, {}, {a}}));

TEST(ScriptFile, AUsersFileIsRewrittenByteForByte)
{
    // Every byte a text line may hold, the one Windows-1251 leaves undefined
    // (0x98) among them, comes back from a read and a rewrite unchanged.
    QByteArray bytes("FULL:0#RAND| | | | | | | |\x98\xD2\xE5\xF1\xF2\r\n\r\n");
    // The third line gets every byte value from 1 to 255 except CR and LF, which would end it;
    // zero is left out because a zero byte makes the whole file refused.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    bytes += "\r\n";
    TempDir dir;
    dir.write(QStringLiteral("user.lsc"), bytes);
    const ScriptFileContent content = readScriptFile(dir.file(QStringLiteral("user.lsc")));
    // The first line, the empty line and the byte line.
    ASSERT_EQ(content.lines.size(), 3);
    writeScriptFile(dir.file(QStringLiteral("copy.lsc")), content.lines);
    EXPECT_EQ(dir.read(QStringLiteral("copy.lsc")), bytes);
}

TEST(ScriptFile, WritesWindows1251WithCrLfAfterEveryLine)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("my.lsc"));
    // Each of the three lines, the last one too, must end with CRLF in the written bytes.
    writeScriptFile(path, {QStringLiteral("FULL:0#RAND| | | | | | | |Тест"), QString(), QStringLiteral("x")});
    EXPECT_EQ(dir.read(QStringLiteral("my.lsc")),
              QByteArray("FULL:0#RAND| | | | | | | |\xD2\xE5\xF1\xF2\r\n\r\nx\r\n"));
    const ScriptFileContent back = readScriptFile(path);
    EXPECT_EQ(back.lines, (QStringList{QStringLiteral("FULL:0#RAND| | | | | | | |Тест"), QString(), QStringLiteral("x")}));
    EXPECT_TRUE(back.unsound.empty());
    // No lines give an empty file, without even a CRLF.
    writeScriptFile(path, {});
    EXPECT_EQ(dir.read(QStringLiteral("my.lsc")), QByteArray());
}

struct ReadCase {
    QByteArray bytes;
    QStringList lines;
};

class ScriptFileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ScriptFileReadTest, TakesAnyLineEnd)
{
    TempDir dir;
    dir.write(QStringLiteral("s.lsc"), GetParam().bytes);
    EXPECT_EQ(readScriptFile(dir.file(QStringLiteral("s.lsc"))).lines, GetParam().lines);
}

// A final line without an end still counts, and a line end at the very end adds no empty line:
// "a\n\n" gives two lines, not three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFileReadTest,
    ::testing::Values(ReadCase{"", {}}, ReadCase{"\r\n", {QString()}},
                      ReadCase{"a\nb\rc\r\n", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
                      ReadCase{"a\r\n\r\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
                      ReadCase{"a\n\n", {QStringLiteral("a"), QString()}},
                      ReadCase{"\xCF\xF0\xE8\xE2\xE5\xF2\r", {QStringLiteral("Привет")}}));

TEST(ScriptFile, NamesTheLinesThatDoNotReadBackAndKeepsThemAsTheyStand)
{
    TempDir dir;
    const QByteArray bytes = "FULL:0#RAND| | | | | | | |ok\r\n"
                             "EXCL:2#LAST||||||||note\r\n"
                             "\r\n"
                             "FULL:0#RAND| | | | | | | |a|b\r\n";
    dir.write(QStringLiteral("s.lsc"), bytes);
    const ScriptFileContent content = readScriptFile(dir.file(QStringLiteral("s.lsc")));
    EXPECT_EQ(content.unsound, (std::vector<int>{1, 3}));
    EXPECT_EQ(content.lines[1], QStringLiteral("EXCL:2#LAST||||||||note"));
    EXPECT_EQ(content.lines[3], QStringLiteral("FULL:0#RAND| | | | | | | |a|b"));
    const QString text = unsoundLinesText(QStringLiteral("s.lsc"), content.unsound);
    // The text counts lines from one, so indexes 1 and 3 appear as 2 and 4.
    EXPECT_TRUE(text.contains(QStringLiteral("2, 4"))) << text.toStdString();
    EXPECT_TRUE(unsoundLinesText(QStringLiteral("s.lsc"), {}).isEmpty());
    // Written back, not a byte of them changes.
    writeScriptFile(dir.file(QStringLiteral("t.lsc")), content.lines);
    EXPECT_EQ(dir.read(QStringLiteral("t.lsc")), bytes);
}

TEST(ScriptFile, AMissingFileOrOneWithAZeroByteIsNoScript)
{
    TempDir dir;
    EXPECT_THROW(readScriptFile(dir.file(QStringLiteral("none.lsc"))), Error);
    // The length 22 is passed so that the zero byte and the byte after it are kept in the array.
    dir.write(QStringLiteral("bin.lsc"), QByteArray("FULL:0#RAND| | |\r\n\x01\x02\x00\x05", 22));
    EXPECT_THROW(readScriptFile(dir.file(QStringLiteral("bin.lsc"))), Error);
}

}  // namespace
