/*
 * Checks IniFile's parse, read, write and serialize cycle. Section and key lookups ignore letter
 * case while sections and keys keep the order they were first seen in. Any line end is read and CR
 * LF is written. Bytes are read as Windows-1251 unless a UTF-8 byte-order mark opens the file.
 * Typed reads of int, bool, double and clamped int fall back to the caller's default for anything
 * that is not strictly a number. Writes keep the existing spelling, comment lines and odd lines in
 * place.
 */
#include "core/IniFile.h"

#include "core/TextCodec.h"

#include <gtest/gtest.h>

#include <limits>

namespace zircon {
namespace {

TEST(IniFile, SectionsAndKeysIgnoreCase)
{
    const IniFile ini = IniFile::parse("[TFormMain]\r\nDrawsStatLen=750\r\n");
    EXPECT_EQ(ini.readInt(u"tformmain", u"DRAWSSTATLEN", 1), 750);
    EXPECT_TRUE(ini.hasSection(u"TFORMMAIN"));
    EXPECT_TRUE(ini.hasKey(u"TFormMain", u"drawsstatlen"));
    EXPECT_FALSE(ini.hasKey(u"TFormMain", u"DrawsStatLen2"));

    // The copy is independent: writing to it reuses the original spelling of section and key and
    // leaves ini untouched.
    IniFile copy = ini;
    copy.writeInt(u"TFORMMAIN", u"drawsstatlen", 20);
    // The existing spelling of section and key stays; no second key appears.
    EXPECT_EQ(copy.toText(), QStringLiteral("[TFormMain]\r\nDrawsStatLen=20\r\n"));
}

TEST(IniFile, OrderOfSectionsAndKeysIsKept)
{
    IniFile ini;
    ini.writeString(u"Zeta", u"b", QStringLiteral("1"));
    ini.writeString(u"Alpha", u"z", QStringLiteral("2"));
    ini.writeString(u"Zeta", u"a", QStringLiteral("3"));
    ini.writeString(u"Alpha", u"y", QStringLiteral("4"));
    // Sections and keys follow first-write order, not sorted order. toText separates sections with
    // a blank line.
    EXPECT_EQ(ini.sectionNames(), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha")}));
    EXPECT_EQ(ini.keys(u"Zeta"), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(ini.toText(), QStringLiteral("[Zeta]\r\nb=1\r\na=3\r\n\r\n[Alpha]\r\nz=2\r\ny=4\r\n"));

    // A reparsed file keeps the order as well.
    const IniFile again = IniFile::parse(ini.serialize());
    EXPECT_EQ(again.sectionNames(), ini.sectionNames());
    EXPECT_EQ(again.keys(u"Alpha"), (QStringList{QStringLiteral("z"), QStringLiteral("y")}));
}

TEST(IniFile, AnyLineEndReads)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", "[S]\r\na=1\r\nb=2\r\n"},
        {"LF", "[S]\na=1\nb=2\n"},
        {"CR", "[S]\ra=1\rb=2\r"},
        {"mixed, no final end", "[S]\r\na=1\nb=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::parse(c.bytes);
        EXPECT_EQ(ini.readInt(u"S", u"a", 0), 1);
        EXPECT_EQ(ini.readInt(u"S", u"b", 0), 2);
        // All four inputs serialize to the same CR LF bytes. A last line with no line end is still
        // read.
        EXPECT_EQ(ini.serialize(), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
    }
}

TEST(IniFile, CyrillicValuesRoundTripThroughCp1251)
{
    const QString name = QStringLiteral("Мои фильтры: сумма и «чёт»");
    IniFile ini;
    ini.writeString(u"Раздел", u"Имя", name);
    const QByteArray bytes = ini.serialize();
    // One byte per letter: "Раздел" is C0..FF in Windows-1251, not UTF-8.
    EXPECT_TRUE(bytes.startsWith(QByteArray("[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n")));
    EXPECT_EQ(bytes, toCp1251(QStringLiteral("[Раздел]\r\nИмя=") + name + QStringLiteral("\r\n")));

    // Parsing the bytes back decodes them as Windows-1251, and the Cyrillic lookup ignores letter
    // case as well.
    const IniFile back = IniFile::parse(bytes);
    EXPECT_EQ(back.readString(u"РАЗДЕЛ", u"имя"), name);
}

TEST(IniFile, Utf8FileWithByteOrderMarkReads)
{
    // A leading byte-order mark switches reading to UTF-8, and the mark itself does not become
    // part of the section name.
    const IniFile ini = IniFile::parse(QByteArray("\xEF\xBB\xBF") + QStringLiteral("[S]\nИмя=Тест\n").toUtf8());
    EXPECT_EQ(ini.readString(u"S", u"Имя"), QStringLiteral("Тест"));
}

// "п»ї" in Windows-1251 is EF BB BF, the UTF-8 byte-order mark: a file whose
// first text is that reads back as written, in Windows-1251.
TEST(IniFile, TextBeginningLikeAByteOrderMarkStaysWindows1251)
{
    // The first case begins with an empty line and then text whose bytes match the mark. The
    // second case is plain. Both must survive serialize and parse unchanged.
    const QByteArray cases[] = {
        toCp1251(QStringLiteral("\r\nп»їЗаметка\r\n[S]\r\nИмя=Тест\r\n")),
        toCp1251(QStringLiteral("[S]\r\nИмя=Тест\r\n")),
    };
    for (const QByteArray& bytes : cases) {
        const IniFile ini = IniFile::parse(bytes);
        const QByteArray written = ini.serialize();
        const IniFile back = IniFile::parse(written);
        EXPECT_EQ(back.toText(), ini.toText()) << bytes.toHex().constData();
        EXPECT_EQ(back.readString(u"S", u"Имя"), QStringLiteral("Тест"));
        EXPECT_EQ(back.serialize(), written);
    }
    // The leading CR LF is kept, so the mark-like bytes never open the file. The plain case does
    // not gain a leading CR LF.
    EXPECT_EQ(IniFile::parse(cases[0]).serialize().left(5), QByteArray("\r\n\xEF\xBB\xBF"));
    EXPECT_FALSE(IniFile::parse(cases[1]).serialize().startsWith("\r\n"));
}

TEST(IniFile, FirstOfDuplicatedKeysWins)
{
    IniFile ini = IniFile::parse("[S]\r\nk=first\r\nK=second\r\n[T]\r\nx=1\r\n[s]\r\nk=third\r\nextra=4\r\n");
    // Of k and K, the first value is read. The later [s] section merges into [S] under the first
    // spelling, adding only extra.
    EXPECT_EQ(ini.readString(u"S", u"k"), QStringLiteral("first"));
    // A repeated section adds its other keys to the first one.
    EXPECT_EQ(ini.readInt(u"S", u"extra", 0), 4);
    EXPECT_EQ(ini.sectionNames(), (QStringList{QStringLiteral("S"), QStringLiteral("T")}));
    EXPECT_EQ(ini.keys(u"S"), (QStringList{QStringLiteral("k"), QStringLiteral("extra")}));

    ini.writeString(u"S", u"k", QStringLiteral("new"));
    EXPECT_EQ(ini.readString(u"S", u"k"), QStringLiteral("new"));
    // Erasing removes every copy, so no older value shows through.
    EXPECT_TRUE(ini.eraseKey(u"S", u"K"));
    EXPECT_FALSE(ini.hasKey(u"S", u"k"));
    EXPECT_FALSE(ini.eraseKey(u"S", u"k"));
}

TEST(IniFile, MalformedAndCommentLinesAreSafe)
{
    const QByteArray bytes = "stray=before any section\r\n"
                             "; a comment before sections\r\n"
                             "[S]\r\n"
                             "; key=commented out\r\n"
                             "no equals sign here\r\n"
                             "=value without key\r\n"
                             "  spaced key  =  spaced value  \r\n"
                             "empty=\r\n"
                             "[ Broken\r\n"
                             "[]\r\n"
                             "x=in nameless section\r\n";
    IniFile ini = IniFile::parse(bytes);
    // A key before any section, comment lines, a line with no '=', and a line with an empty key
    // are not keys of S. Spaces around a key and its value are trimmed.
    EXPECT_FALSE(ini.hasKey(u"S", u"stray"));
    EXPECT_FALSE(ini.hasKey(u"S", u"; key"));
    EXPECT_FALSE(ini.hasKey(u"S", u"key"));
    EXPECT_EQ(ini.readString(u"S", u"spaced key"), QStringLiteral("spaced value"));
    EXPECT_TRUE(ini.hasKey(u"S", u"empty"));
    // An empty value exists and reads as an empty string, not as the default.
    EXPECT_EQ(ini.readString(u"S", u"empty", QStringLiteral("def")), QString());
    EXPECT_EQ(ini.keys(u"S"), (QStringList{QStringLiteral("spaced key"), QStringLiteral("empty")}));
    // "[ Broken" is not taken as a header, but "[]" is. So x lands in the section with the empty
    // name.
    EXPECT_EQ(ini.readString(u"", u"x"), QStringLiteral("in nameless section"));

    // A rewrite keeps comments and odd lines where they were.
    ini.writeInt(u"S", u"empty", 5);
    const QString text = ini.toText();
    // After the rewrite, comment and odd lines keep their places, while the spaced line is written
    // back trimmed.
    EXPECT_TRUE(text.startsWith(QStringLiteral("stray=before any section\r\n; a comment before sections\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("; key=commented out\r\nno equals sign here\r\n=value without key\r\n"
                                             "spaced key=spaced value\r\nempty=5\r\n[ Broken\r\n")));
}

TEST(IniFile, WrittenValuesStayOnOneLine)
{
    IniFile ini;
    // A value holding line ends, a key holding '=', and an empty key must not yield extra lines.
    // After a reparse, only section S with key text remains.
    ini.writeString(u"S", u"text", QStringLiteral("one\r\n[Evil]\r\nk=2"));
    ini.writeString(u"S", u"bad=key", QStringLiteral("x"));
    ini.writeString(u"S", u"", QStringLiteral("x"));
    const IniFile back = IniFile::parse(ini.serialize());
    EXPECT_EQ(back.sectionNames(), QStringList{QStringLiteral("S")});
    EXPECT_EQ(back.keys(u"S"), QStringList{QStringLiteral("text")});
}

TEST(IniFile, IntegersAreStrict)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},           {"-17", -17},       {"+8", 8},         {" 12 ", 12},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", -1},   {"12abc", -1},      {"1.5", -1},       {"", -1},
        {"-", -1},            {"0x10", -1},       {"1 2", -1},       {"١٢", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.writeString(u"S", u"k", QString::fromUtf8(c.text));
        EXPECT_EQ(ini.readInt(u"S", u"k", -1), c.expected);
    }
    EXPECT_EQ(IniFile().readInt(u"S", u"missing", 77), 77);
}

TEST(IniFile, BooleansAreAnyNonZeroInteger)
{
    const struct {
        const char* text;
        bool def;
        bool expected;
    } cases[] = {
        {"1", false, true}, {"0", true, false}, {"-1", false, true}, {"7", false, true},
        {"yes", false, false}, {"yes", true, true}, {"true", false, false}, {"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.writeString(u"S", u"b", QString::fromUtf8(c.text));
        EXPECT_EQ(ini.readBool(u"S", u"b", c.def), c.expected);
    }
    IniFile ini;
    ini.writeBool(u"S", u"on", true);
    ini.writeBool(u"S", u"off", false);
    // writeBool stores 1 and 0.
    EXPECT_EQ(ini.toText(), QStringLiteral("[S]\r\non=1\r\noff=0\r\n"));
}

TEST(IniFile, RealsAcceptEitherDecimalPoint)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5", 2.5}, {"2,5", 2.5}, {"-0,0001", -0.0001}, {"3", 3.0}, {"1e3", 1000.0},
        {"abc", -9.0}, {"1.2.3", -9.0}, {"inf", -9.0}, {"nan", -9.0}, {"", -9.0}, {"1,5e", -9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.writeString(u"S", u"r", QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(ini.readDouble(u"S", u"r", -9.0), c.expected);
    }

    IniFile ini;
    ini.writeDouble(u"S", u"cost", 2.5);
    ini.writeDouble(u"S", u"tiny", 0.1);
    EXPECT_EQ(ini.readString(u"S", u"cost"), QStringLiteral("2.5"));
    EXPECT_EQ(ini.readString(u"S", u"tiny"), QStringLiteral("0.1"));
    // writeDouble writes a dot and never an exponent, even for 1e20 or 1e-7. Each value reads back
    // exactly, and 1e6 is written as 1000000.
    for (double v : {1234567.125, -0.0001, 1e20, 3.141592653589793, 1e6, 1e-7}) {
        ini.writeDouble(u"S", u"v", v);
        EXPECT_FALSE(ini.readString(u"S", u"v").contains(u','));
        EXPECT_FALSE(ini.readString(u"S", u"v").contains(u'e')) << ini.readString(u"S", u"v").toStdString();
        EXPECT_EQ(ini.readDouble(u"S", u"v", 0.0), v);
    }
    ini.writeDouble(u"S", u"million", 1e6);
    EXPECT_EQ(ini.readString(u"S", u"million"), QStringLiteral("1000000"));
}

TEST(IniFile, ClampedReadsStayInRange)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"50", 50}, {"-5", 0}, {"0", 0}, {"100", 100}, {"101", 100}, {"99999999999", 20}, {"junk", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.writeString(u"S", u"k", QString::fromUtf8(c.text));
        EXPECT_EQ(ini.readInt(u"S", u"k", 20, 0, 100), c.expected);
    }
}

TEST(IniFile, EraseSectionRemovesAllItsKeys)
{
    IniFile ini = IniFile::parse("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    // The section name matches regardless of case. Only the first erase returns true, and only B
    // is left in the serialized bytes.
    EXPECT_TRUE(ini.eraseSection(u"a"));
    EXPECT_FALSE(ini.hasSection(u"A"));
    EXPECT_FALSE(ini.hasKey(u"A", u"x"));
    EXPECT_EQ(ini.readInt(u"B", u"y", 0), 2);
    EXPECT_FALSE(ini.eraseSection(u"A"));
    EXPECT_EQ(ini.serialize(), QByteArray("[B]\r\ny=2\r\n"));
}

}  // namespace
}  // namespace zircon
