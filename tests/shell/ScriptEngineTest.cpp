#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "core/NumberText.h"
#include "core/Shema.h"
#include "scripts/LineOptions.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stakes/StakeAdding.h"
#include "support/FakeHost.h"
#include "views/ViewFilterValues.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

TComb comb(std::array<uint8_t, 5> n)
{
    TComb c;
    c.n = n;
    return c;
}

// Every 5-number subset of `numbers` (ascending) in lexicographic order: the
// list generation mode 2 builds, counted out by hand.
std::vector<TComb> subsets(const std::vector<int>& numbers)
{
    std::vector<TComb> out;
    const int n = static_cast<int>(numbers.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e)
                        out.push_back(comb({static_cast<uint8_t>(numbers[a]), static_cast<uint8_t>(numbers[b]),
                                            static_cast<uint8_t>(numbers[c]), static_cast<uint8_t>(numbers[d]),
                                            static_cast<uint8_t>(numbers[e])}));
    return out;
}

QString numbersParam(const std::vector<int>& numbers)
{
    QStringList words;
    for (int v : numbers)
        words.append(QString::number(v));
    return words.join(u';');
}

class ScriptEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString archive = dir.copyArchive();
        ws = std::make_unique<Workspace>(dir.path(), host);
        ws->loadEngineSettings();
        ws->rebuildRegistry();
        ASSERT_TRUE(ws->loadArchive());
        ASSERT_TRUE(ws->openStakesFile());
        ws->combs().reserveFullSet();
        // Cost 2, 1 match -> 1, 2 matches -> 5: every profit below follows from these.
        ws->statList().Config.Cost = 2 * kCurrencyScale;
        ws->statList().Config.Profits = {{1, 1 * kCurrencyScale}, {2, 5 * kCurrencyScale}};
        generateFrom({1, 2, 3, 4, 5, 6});
    }

    void generateFrom(const std::vector<int>& numbers)
    {
        ws->statList().GenerateMode = 2;
        ws->statList().GenerateParams = numbersParam(numbers);
    }

    ScriptRunOptions options(bool log = false)
    {
        ScriptRunOptions o;
        o.seed = 7;
        o.openLog = false;
        if (log) {
            o.logEnabled = true;
            o.logPath = dir.file(QStringLiteral("run.log"));
        }
        return o;
    }
    ScriptRunResult forecast(const QStringList& lines, const ScriptRunOptions& o)
    {
        return ws->scriptEngine().runForecast(Script(lines), o);
    }
    ScriptRunResult test(int k, const QStringList& lines, const ScriptRunOptions& o)
    {
        return ws->scriptEngine().runTest(Script(lines), k, o);
    }
    std::vector<StakeRecord> records()
    {
        std::vector<StakeRecord> out;
        for (int i = 0; i < ws->stakes().count(); ++i)
            out.push_back(ws->stakes().file()->read(i));
        return out;
    }
    std::vector<TComb> stakedCombs(const ScriptRunResult& r) const
    {
        std::vector<TComb> out;
        for (const auto& s : r.stakes)
            out.push_back(s.numbers);
        return out;
    }
    QStringList logLines() const
    {
        QStringList lines = QString::fromUtf8(dir.read(QStringLiteral("run.log"))).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]: "));
        for (QString& l : lines)
            l.remove(stamp);
        return lines;
    }
    int errors() const { return host.count(MessageKind::Error); }

    TempDir dir;
    FakeHost host;
    std::unique_ptr<Workspace> ws;
};

}  // namespace

// A line without filters stakes its starting list by its mode: the six
// combinations of six numbers, or the single one of five.
TEST_F(ScriptEngineTest, EveryStakeModeTakesWhatItSaysFromTheList)
{
    const std::vector<TComb> six = subsets({1, 2, 3, 4, 5, 6});
    struct Case {
        const char* options;
        std::vector<TComb> expected;  // empty with `random`: one stake of the list
        bool random = false;
        bool stops = false;
    };
    const Case cases[] = {
        {"FULL:0#FIRST", {six.front()}},
        {"FULL:0#LAST", {six.back()}},
        {"FULL:0#ALL", six},
        {"FULL:0#RAND", {}, true},
        {"FULL:0#NONE", {}},
        {"FULL:0#SKIP", {}},
        {"FULL:0#STOP", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const int warnings = host.count(MessageKind::Warning);
        const ScriptRunResult r = forecast({QString::fromUtf8(c.options) + QStringLiteral("| | | | | | | |note")}, options());
        EXPECT_EQ(r.stopped, c.stops);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(host.count(MessageKind::Warning), warnings + (c.stops ? 1 : 0));
        if (c.random) {
            ASSERT_EQ(r.stakes.size(), 1u);
            EXPECT_NE(std::find(six.begin(), six.end(), r.stakes[0].numbers), six.end());
        } else {
            EXPECT_EQ(stakedCombs(r), c.expected);
        }
        for (const auto& s : r.stakes) {
            EXPECT_EQ(s.drawNumber, ws->archive().NextDrawNumber(0));
            EXPECT_EQ(s.comment, QStringLiteral("01.000: note @ ") + optionsShortText(parseOptions(QString::fromUtf8(c.options))));
            const StakeRecord rec = ws->stakes().file()->read(s.recordIndex);
            EXPECT_EQ(rec.kind, StakeKind::Script);
            EXPECT_EQ(rec.listSize, 6);
        }
    }
    // With a single combination every mode stakes it, STOP and SKIP too.
    generateFrom({1, 2, 3, 4, 5});
    for (const char* mode : {"STOP", "SKIP", "LAST"}) {
        const ScriptRunResult r = forecast({QStringLiteral("FULL:0#") + QString::fromUtf8(mode) + QStringLiteral("| | | | | | | |")}, options());
        EXPECT_EQ(stakedCombs(r), (std::vector<TComb>{comb({1, 2, 3, 4, 5})})) << mode;
        EXPECT_FALSE(r.stopped) << mode;
    }
}

// A forecast replaces the working list with its own; the user's list and the
// filter steps that built it come back whole with one undo, and only once.
TEST_F(ScriptEngineTest, AForecastLeavesTheUsersListToUndo)
{
    const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(ws->combs().generate(2, numbersParam(seven)));
    ViewFilterValues drop;
    drop.add(7, QStringLiteral("7"));
    ASSERT_TRUE(ws->combs().filterByNumbers(drop, true, QStringLiteral("Карта"), false));
    const std::vector<TComb> users(ws->combs().list().begin(), ws->combs().list().end());
    ASSERT_EQ(users, subsets({1, 2, 3, 4, 5, 6}));
    const std::vector<AppliedFilterRow> usersSteps = ws->combs().appliedFilters().rows();
    ASSERT_EQ(usersSteps.size(), 1u);

    generateFrom({1, 2, 3, 4, 5});
    const ScriptRunResult r = forecast({QStringLiteral("FULL:0#NONE| | | | | | | |")}, options());
    EXPECT_FALSE(r.failed);
    ASSERT_EQ(ws->combs().list().count(), 1u);
    ASSERT_TRUE(ws->combs().canUndo());

    ASSERT_TRUE(ws->combs().undo());
    EXPECT_EQ(std::vector<TComb>(ws->combs().list().begin(), ws->combs().list().end()), users);
    EXPECT_EQ(ws->combs().appliedFilters().rows(), usersSteps);
    EXPECT_FALSE(ws->combs().canUndo());
}

// A filter step after a forecast takes its own undo copy: undo takes back
// that step only, and the run's list and steps stay.
TEST_F(ScriptEngineTest, AfterAForecastTheNextStepUndoesOnlyItself)
{
    ASSERT_TRUE(ws->combs().generate(2, numbersParam({1, 2, 3, 4, 5, 6, 7})));
    generateFrom({1, 2, 3, 4, 5, 6, 8});
    forecast({QStringLiteral("FULL:0#NONE| | | | | | | |")}, options());
    const std::vector<TComb> fromRun(ws->combs().list().begin(), ws->combs().list().end());
    ASSERT_EQ(fromRun, subsets({1, 2, 3, 4, 5, 6, 8}));
    const size_t stepsOfRun = ws->combs().appliedFilters().rows().size();
    ViewFilterValues drop;
    drop.add(8, QStringLiteral("8"));
    ASSERT_TRUE(ws->combs().filterByNumbers(drop, true, QStringLiteral("Карта"), false));
    ASSERT_TRUE(ws->combs().undo());
    EXPECT_EQ(std::vector<TComb>(ws->combs().list().begin(), ws->combs().list().end()), fromRun);
    EXPECT_EQ(ws->combs().appliedFilters().rows().size(), stepsOfRun);
}

// A test makes its stakes for the draws that came, checks them at once and
// gives the user the offset back.
TEST_F(ScriptEngineTest, ATestStakesPastDrawsChecksThemAndRestoresTheOffset)
{
    ASSERT_TRUE(ws->setDrawsOffset(5));
    const int count = ws->archive().count();
    const ScriptRunResult r = test(3, {QStringLiteral("FULL:0#FIRST| | | | | | | |")}, options());
    EXPECT_EQ(ws->archive().drawsOffset(), 5);
    EXPECT_EQ(r.offsets, (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(r.stakes.size(), 3u);
    const TDrawsArray& draws = ws->archive().draws();
    std::vector<int> shape;
    for (const StakeRecord& rec : records())
        shape.push_back(rec.isSeparator() ? 0 : rec.drawNumber);
    EXPECT_EQ(shape, (std::vector<int>{draws[count - 3].number, 0, draws[count - 2].number, 0, draws[count - 1].number}));
    for (size_t p = 0; p < 3; ++p) {
        const ScriptStakeMade& s = r.stakes[p];
        const TDraw& came = draws[static_cast<size_t>(count) - 3 + p];
        int matches = 0;
        for (uint8_t v : s.numbers.n)
            matches += std::count(came.nums.begin(), came.nums.end(), v) > 0 ? 1 : 0;
        EXPECT_TRUE(s.checked);
        EXPECT_EQ(s.matches, matches);
        const int64_t prize = matches == 1 ? 1 : (matches == 2 ? 5 : 0);
        EXPECT_EQ(s.profit, (prize - 2) * kCurrencyScale);
    }
    // The survival report: one row, three passes of six combinations.
    ASSERT_EQ(r.survival.rows().size(), 1u);
    EXPECT_EQ(r.survival.rows()[0].passes, 3);
    EXPECT_DOUBLE_EQ(r.survival.rows()[0].sizeSum, 18.0);
}

TEST_F(ScriptEngineTest, ATestNeedsTwoDrawsAndARangeOfPasses)
{
    EXPECT_TRUE(test(0, {QStringLiteral("FULL:0#FIRST| | | | | | | |")}, options()).stakes.empty());
    EXPECT_TRUE(test(ws->archive().count(), {QStringLiteral("FULL:0#FIRST| | | | | | | |")}, options()).stakes.empty());
    EXPECT_EQ(errors(), 2);
    EXPECT_EQ(ws->stakes().count(), 0);
}

// The filters' variants each stake the list their parts leave; a forecast
// stakes the next draw and the comment names line, variant and filters.
TEST_F(ScriptEngineTest, VariantsStakeInOrderWithTheirComments)
{
    generateFrom({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const ScriptRunResult r =
        forecast({QString(), QStringLiteral("FULL:0#FIRST|TMD2#EVEN:10;20#CMV:1;2#SF:0| | | | | | |my note")}, options(true));
    ASSERT_EQ(r.stakes.size(), 4u);
    const QStringList texts{"TMD#EVEN:10#CMV:1#SF:0", "TMD#EVEN:10#CMV:2#SF:0", "TMD#EVEN:20#CMV:1#SF:0",
                            "TMD#EVEN:20#CMV:2#SF:0"};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(r.stakes[static_cast<size_t>(j)].comment,
                  QStringLiteral("02.%1: my note @ FULL#FIRST + ").arg(j + 1, 3, 10, QLatin1Char('0')) + texts[j]);
    EXPECT_EQ(r.lastMethod, ws->statList().FindCode(QStringLiteral("EVEN")));
    EXPECT_EQ(r.lastWindowLength, 20);
    const QStringList log = logLines();
    EXPECT_EQ(log.front(), QStringLiteral("### ЗАПУСК СЦЕНАРИЯ ##########################################################################"));
    EXPECT_EQ(log[2], QStringLiteral("=== Выполнение сценария для смещения 000000 =================================================="));
    EXPECT_TRUE(log.contains(QStringLiteral("Выполнение строки 002: \"FULL:0#FIRST|TMD2#EVEN:10;20#CMV:1;2#SF:0| | | | | | |my note\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("Создано 4 вариантов фильтров.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Применение набора фильтров 004: \"TMD#EVEN:20#CMV:2#SF:0\"")));
    EXPECT_EQ(log.back(), QStringLiteral("### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ######################################################################"));
    // The list the run leaves is the last variant's.
    EXPECT_EQ(ws->combs().list().count() >= 1, true);
    EXPECT_EQ(ws->combs().list()[0], r.stakes.back().numbers);
}

TEST_F(ScriptEngineTest, NewOnlyStakesSkipWhatTheFileHolds)
{
    const ScriptRunResult r = forecast({QStringLiteral("FULL:0#FIRST#NEX| | | | | | | |"),
                                        QStringLiteral("FULL:0#FIRST#NEX| | | | | | | |"),
                                        QStringLiteral("FULL:0#LAST#NEX| | | | | | | |")},
                                       options(true));
    const std::vector<TComb> six = subsets({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(stakedCombs(r), (std::vector<TComb>{six.front(), six.back()}));
    const int draw = ws->archive().NextDrawNumber(0);
    EXPECT_TRUE(logLines().contains(
        QStringLiteral("{-} Ставка на тираж %1 не добавлена, так как уже имеется в списке ставок: [1;2;3;4;5]").arg(draw)));
}

// "CLR" empties the stakes for its step; what the stakes before it won is
// checked first and reaches the ratings.
TEST_F(ScriptEngineTest, ClearingChecksTheStakesBeforeTheyGo)
{
    std::vector<int32_t> rated;
    ws->stakes().setRatingsHook([&](int, const StakeRecord& rec) { rated.push_back(rec.drawNumber); });
    ScriptRunOptions o = options();
    o.checkOnLine = false;  // without the clear flag nothing would be checked before the pass ends
    const ScriptRunResult r = test(1, {QStringLiteral("FULL:0#FIRST| | | | | | | |"),
                                       QStringLiteral("FULL:0#LAST#CLR| | | | | | | |")},
                                   o);
    ASSERT_EQ(r.stakes.size(), 2u);
    const int32_t draw = ws->archive().draws().back().number;
    EXPECT_EQ(rated, (std::vector<int32_t>{draw, draw})) << "the first stake was rated before the clear";
    const std::vector<StakeRecord> left = records();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ShemaText(left[0].numbers, QStringLiteral(";")), CombText(subsets({1, 2, 3, 4, 5, 6}).back()));
    EXPECT_TRUE(r.stakes[0].checked) << "its result was read before the clear";
    EXPECT_EQ(r.stakes[0].recordIndex, -1);
}

// "EXCL:N" starts from the list without the N newest draws; "CURR" from the
// list as the line found it, for every variant of the line.
TEST_F(ScriptEngineTest, ExcludedAndCurrentStartingLists)
{
    const TDraw& newest = ws->archive().draws().back();
    std::vector<int> numbers(newest.nums.begin(), newest.nums.end());
    std::sort(numbers.begin(), numbers.end());
    const std::vector<int> drawn = numbers;
    for (int v = 1; numbers.size() < 7; ++v)
        if (std::find(drawn.begin(), drawn.end(), v) == drawn.end())
            numbers.push_back(v);
    std::sort(numbers.begin(), numbers.end());
    generateFrom(numbers);
    const ScriptRunResult r = forecast({QStringLiteral("EXCL:1#NONE| | | | | | | |"),
                                        QStringLiteral("EXCL:1#NONE| | | | | | | |"),
                                        QStringLiteral("CURR:0#NONE|TMF2#EVEN:10;20#LNO:#ST:1| | | | | | |")},
                                       options(true));
    EXPECT_FALSE(r.failed);
    const QStringList log = logLines();
    const QString all = QStringLiteral("Количество комбинаций в списке: %1").arg(subsets(numbers).size());
    const QString excluded = QStringLiteral("Количество комбинаций в списке: %1").arg(subsets(numbers).size() - 1);
    EXPECT_FALSE(log.contains(all));
    QStringList starts;
    for (qsizetype i = 0; i + 1 < log.size(); ++i)
        if (log[i] == QStringLiteral("Создание начального списка комбинаций..."))
            starts.append(log[i + 1]);
    // Two EXCL lines, then both variants of the CURR line start from the
    // list the line found.
    EXPECT_EQ(starts, QStringList(4, excluded));
    // The CURR line's filter keeps one value only, so its first variant
    // leaves fewer: the second did not start from that.
    EXPECT_LT(ws->combs().list().count(), subsets(numbers).size() - 1);
    EXPECT_FALSE(QFile::exists(ws->paths().startListCache)) << "the cache goes with the pass";
}

// A stop in the middle ends the run at the next check; the offset is the
// user's again and the stakes made stay.
TEST_F(ScriptEngineTest, AStopInTheMiddleEndsTheRunInOrder)
{
    generateFrom({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(ws->setDrawsOffset(2));
    ScriptEngine& engine = ws->scriptEngine();
    engine.setPanelsListener([&](const ScriptPanels& p) {
        EXPECT_TRUE(engine.running());
        if (p.text.startsWith(QStringLiteral("Фильтр 3 из 4")))
            engine.requestStop();
    });
    const ScriptRunResult r = test(4, {QStringLiteral("FULL:0#FIRST|TMD2#EVEN:10;20#CMV:1;2#SF:0| | | | | | |")}, options(true));
    engine.setPanelsListener({});
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(engine.running());
    EXPECT_EQ(r.stakes.size(), 2u);
    EXPECT_EQ(ws->archive().drawsOffset(), 2);
    EXPECT_TRUE(logLines().contains(QStringLiteral("### ВЫПОЛНЕНИЕ СЦЕНАРИЯ ПРЕРВАНО #############################################################")));
    EXPECT_FALSE(ws->busy());
}

// Errors of a line are shown, end the run, and keep what was staked.
TEST_F(ScriptEngineTest, AnErrorInALineEndsTheRunAndKeepsTheStakesBeforeIt)
{
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"FULL:0#FIRST|TMF1#NOSUCH:10#LNO:#SF:0| | | | | | |", "Метод расчета статистики \"NOSUCH:10\" на найден!"},
        {"FULL:0#FIRST|TMF1#EVEN:10#LDV:1;x#SF:0| | | | | | |", "Некорректное описание фильтра"},
        {"FULL:0#FIRST|TMF16#EVEN:10#LNO:#SF:0| | | | | | |", "\"Факт\""},
    };
    ASSERT_TRUE(ws->setDrawsOffset(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int before = errors();
        const ScriptRunResult r =
            test(2, {QStringLiteral("FULL:0#FIRST| | | | | | | |"), QString::fromUtf8(c.line),
                     QStringLiteral("FULL:0#LAST| | | | | | | |")},
                 options());
        EXPECT_TRUE(r.failed);
        EXPECT_TRUE(r.stopped);
        ASSERT_EQ(errors(), before + 1);
        EXPECT_TRUE(host.messages.back().text.contains(QString::fromUtf8(c.message))) << host.messages.back().text.toStdString();
        EXPECT_EQ(r.stakes.size(), 1u) << "the first line's stake, then nothing";
        EXPECT_EQ(ws->archive().drawsOffset(), 1);
    }
    // The future column is a forecast's to read: nothing after the window
    // is known there.
    const ScriptRunResult f = forecast({QString::fromUtf8(cases[2].line)}, options());
    EXPECT_FALSE(f.failed);
    EXPECT_EQ(f.stakes.size(), 1u);
}

// System play stakes the downloaded system over the list's numbers: all of
// it, or only what the list holds; a missing system is said once a run.
TEST_F(ScriptEngineTest, SystemPlayWithAndWithoutTheSystem)
{
    // The list: three combinations over the numbers 3, 17, 40, 41, 55, 60
    // (in their order of first appearance).
    CombList& list = ws->combs().workbench().list();
    list.clear();
    for (const TComb& c : {comb({3, 17, 40, 41, 55}), comb({3, 17, 40, 41, 60}), comb({17, 40, 41, 55, 60})})
        list.append(c);
    const QString lines[] = {QStringLiteral("CURR:0#SYSA| | | | | | | |"), QStringLiteral("CURR:0#SYSC| | | | | | | |")};

    const ScriptRunResult missing = forecast({lines[0], lines[1], lines[0]}, options(true));
    EXPECT_TRUE(missing.stakes.empty());
    EXPECT_FALSE(missing.stopped) << "a missing system does not stop the run";
    EXPECT_EQ(errors(), 1) << "one box for the whole run";
    EXPECT_EQ(logLines().filter(QStringLiteral("{#} Системная игра для 6 чисел [ОШИБКА]")).size(), 3);

    QDir(dir.path()).mkdir(QStringLiteral("Systems"));
    // Indexes into (3, 17, 40, 41, 55, 60); the first and third lines are
    // combinations of the list, written out of order.
    dir.write(QStringLiteral("Systems/5-06-0_0001.dat"), "01 02 03 04 06\r\n06 05 04 03 01\r\n02 03 04 05 06\r\n");
    const ScriptRunResult all = forecast({lines[0]}, options());
    EXPECT_EQ(stakedCombs(all), (std::vector<TComb>{comb({3, 17, 40, 41, 60}), comb({3, 40, 41, 55, 60}),
                                                    comb({17, 40, 41, 55, 60})}));
    const ScriptRunResult inList = forecast({lines[1]}, options());
    EXPECT_EQ(stakedCombs(inList), (std::vector<TComb>{comb({3, 17, 40, 41, 60}), comb({17, 40, 41, 55, 60})}));
    EXPECT_EQ(errors(), 1);

    // A line repeated (in another spelling) would be staked twice: the
    // system is refused, the line named.
    dir.write(QStringLiteral("Systems/5-06-0_0001.dat"),
              "01 02 03 04 06\r\n06 05 04 03 01\r\n1,2,3,4,6\r\n02 03 04 05 06\r\n");
    const ScriptRunResult repeated = forecast({lines[0]}, options(true));
    EXPECT_TRUE(repeated.stakes.empty());
    EXPECT_EQ(errors(), 2);
    EXPECT_EQ(logLines().filter(QStringLiteral("Строка 3 файла системы \"5-06-0_0001.dat\" повторяет строку 1")).size(),
              1u)
        << logLines().join(u'\n').toStdString();
}

// A part that reads deviations has norms whatever the prefetch switch says.
TEST_F(ScriptEngineTest, APartThatReadsTheNormGetsItsPrefetchFile)
{
    ASSERT_FALSE(ws->prefetchsEnabled());
    generateFrom({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const ScriptRunResult r = forecast({QStringLiteral("FULL:0#NONE|TMF4#EVEN:100#DLV:0#SF:0| | | | | | |")}, options(true));
    EXPECT_FALSE(r.failed);
    const QStringList rows = logLines().filter(QStringLiteral("< ["));
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows)
        EXPECT_FALSE(row.contains(QStringLiteral("отклонение: - "))) << row.toStdString();
    EXPECT_TRUE(QFile::exists(ws->paths().prefetchFile(QStringLiteral("EVEN"))));
}

// A log that cannot be written is said once, at the end, with the lines it
// lost; the run itself goes on.
TEST_F(ScriptEngineTest, ALogThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn)
{
    ScriptRunOptions o = options();
    o.logEnabled = true;
    o.logPath = dir.file(QStringLiteral("no-such-folder/run.log"));
    const ScriptRunResult r = test(2, {QStringLiteral("FULL:0#FIRST| | | | | | | |"), QStringLiteral("FULL:0#LAST| | | | | | | |")}, o);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.stakes.size(), 4u);
    ASSERT_EQ(errors(), 1);
    const QString& text = host.messages.back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ошибка записи журнала: "))) << text.toStdString();
    const QRegularExpression lost(QStringLiteral("Строк журнала не записано: (\\d+)\\."));
    const auto m = lost.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_GT(m.captured(1).toInt(), 10) << "every line of the run, the banners included";
}
