/*
 * Tests the tools behind the translation catalogue: pulling the program's texts out with lupdate,
 * reading and writing .ts files, comparing the format marks of a source with its translation, and
 * merging known translations into fresh sources. The first test runs over the real source tree and
 * the English catalogue, so any new text without a fitting translation fails it. The others work
 * on messages built in the test or a temporary file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include "lang/TsCatalogue.h"

using namespace zircon::lang;

namespace {

// The path is built from the binaries folder of the Qt the test runs with, and it is not checked
// for existence here.
QString lupdatePath()
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
}

}  // namespace

// Every text the program shows has an English translation that keeps its
// format marks and line breaks: a new text without one fails here, with the
// text named, until `zircon-lang update` and a translation bring it in.
TEST(EnglishModule, TranslatesEveryTextOfTheProgram)
{
    // ZIRCON_SOURCE_ROOT is a macro the build defines; it is both the tree scanned for texts and
    // the home of the catalogue.
    const QString root = QStringLiteral(ZIRCON_SOURCE_ROOT);
    std::vector<TsMessage> sources;
    std::vector<TsMessage> catalogue;
    QString error;
    ASSERT_TRUE(extractSourceTexts(lupdatePath(), root, &sources, &error)) << error.toStdString();
    ASSERT_TRUE(readTsFile(QDir(root).filePath(QStringLiteral("data/lang/Zircon_5x69_ENU.ts")), &catalogue, &error))
        << error.toStdString();
    // The extraction itself must have found the program's texts, with their
    // line breaks whole.
    const auto has = [&sources](const char* text) {
        return std::any_of(sources.begin(), sources.end(),
                           [&](const TsMessage& m) { return m.source == QString::fromUtf8(text); });
    };
    // Both texts hold a format mark and the second also two carriage returns, so an extraction
    // that misses texts or cuts them at a line break fails here instead of leaving a short list
    // that passes.
    EXPECT_TRUE(has("Языковый модуль \"%s\" не найден!"));
    EXPECT_TRUE(has("Не удалось загрузить языковый модуль \"%s\"!\r\r%s"));

    // Only the first 40 incomplete texts are printed, along with the total count, so a large gap
    // still gives a readable message.
    const QStringList problems = incompleteTranslations(sources, catalogue);
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " texts:\n"
                                    << problems.mid(0, 40).join(u'\n').toStdString();
}

TEST(TsCatalogue, MarksOfATranslationMustMatchItsSource)
{
    struct Case {
        const char* source;
        const char* translation;
        bool same;
    };
    // Each case states whether textMarks gives equal results: line breaks, tabs, conversions and
    // precision all count, while swapped %1/%2 still match, and so does a %% present in both
    // texts.
    const Case cases[] = {
        {"Ошибка!\r\r%s", "Error!\r\r%s", true},
        {"Ошибка!\r\r%s", "Error! %s", false},          // the line breaks lost
        {"%d из %d", "%d of %s", false},                 // a number shown as text
        {"%s ( %s )", "%s ( %s )", true},
        {"%1 и %2", "%2 and %1", true},                  // reordered positional marks
        {"Готово на 100%%", "100%% done", true},
        {"Сумма %.2f", "Sum %.1f", false},               // another precision
        {"Строка\tзначение", "Line value", false},       // the tab lost
    };
    for (const Case& c : cases)
        EXPECT_EQ(textMarks(QString::fromUtf8(c.source)) == textMarks(QString::fromUtf8(c.translation)), c.same)
            << c.source << " / " << c.translation;
}

TEST(TsCatalogue, WritesAndReadsBackControlCharactersAndMarkup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The messages cover \r, \r\n, the XML characters <, & and ", and a tab, plus one unfinished
    // message with an empty translation, so both escaping and the finished flag have to survive
    // the file.
    const std::vector<TsMessage> written{
        {QStringLiteral("Ошибка!\r\r%s"), QStringLiteral("Error!\r\r%s"), true},
        {QStringLiteral("Строки:\r\n1 - <одно> & \"два\""), QStringLiteral("Lines:\r\n1 - <one> & \"two\""), true},
        {QStringLiteral("Колонка\tдва"), QString(), false},
    };
    const QString path = dir.filePath(QStringLiteral("t.ts"));
    QString error;
    ASSERT_TRUE(writeTsFile(path, written, QStringLiteral("en_US"), &error)) << error.toStdString();
    std::vector<TsMessage> read;
    ASSERT_TRUE(readTsFile(path, &read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].source, written[i].source) << i;
        EXPECT_EQ(read[i].translation, written[i].translation) << i;
        EXPECT_EQ(read[i].finished, written[i].finished) << i;
    }
}

TEST(TsCatalogue, MergeKeepsTranslationsBySourceAndDropsVanishedTexts)
{
    const std::vector<TsMessage> sources{{QStringLiteral("Новый"), {}, false}, {QStringLiteral("Старый"), {}, false}};
    const std::vector<TsMessage> known{{QStringLiteral("Старый"), QStringLiteral("Old"), true},
                                       {QStringLiteral("Удалённый"), QStringLiteral("Removed"), true}};
    // The merge keeps the order of the sources, takes the translation and finished flag of
    // "Старый", and drops "Удалённый", which no source holds; "Новый" stays unfinished, the one
    // incomplete text left.
    const std::vector<TsMessage> merged = mergeTranslations(sources, known);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].source, QStringLiteral("Новый"));
    EXPECT_FALSE(merged[0].finished);
    EXPECT_EQ(merged[1].translation, QStringLiteral("Old"));
    EXPECT_TRUE(merged[1].finished);
    EXPECT_EQ(incompleteTranslations(sources, merged).size(), 1);
}

TEST(TsCatalogue, UnreadableCatalogueIsAnErrorNamingTheFile)
{
    std::vector<TsMessage> read;
    QString error;
    // A path that cannot be read must fail, with an error that names the path.
    EXPECT_FALSE(readTsFile(QStringLiteral("/nonexistent/x.ts"), &read, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/x.ts")));
}
