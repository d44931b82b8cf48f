// Script files: listing one, running its forecast, testing it over past draws.
#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>

#ifdef ZIRCON_CLI_CHARTS
#include "charts/ChartImage.h"
#endif

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/MainFormKeys.h"
#include "core/NumberText.h"
#include "core/Tr.h"
#include "scripts/ScriptColumns.h"
#include "scripts/ScriptFile.h"
#include "scripts/SurvivalChart.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// Turns a path into an absolute one with the platform's separators, for use in messages.
QString shownPath(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// The file's lines; nothing, said on standard error, when it does not read.
// Lines that do not read back as written are named on standard error.
std::optional<QStringList> readScript(const QString& file)
{
    // A read exception is reported with the file's shown path, and nothing is returned. Unsound
    // lines are only reported, and the lines are still returned, so callers go on with them.
    ScriptFileContent content;
    try {
        content = readScriptFile(file);
    } catch (const std::exception& e) {
        printErr(fmt(tr("Ошибка чтения файла \"%s\"!\r\r%s"), shownPath(file), errorText(e)));
        return std::nullopt;
    }
    if (!content.unsound.empty())
        printErr(unsoundLinesText(shownPath(file), content.unsound));
    return content.lines;
}

// The survival report's chart as a picture, drawn by the window's own chart
// widget on the offscreen platform the CLI starts when it is asked for one.
bool writeSurvivalChart(const SurvivalReport& report, const QString& path)
{
#ifdef ZIRCON_CLI_CHARTS
    // A report with no passes has nothing to draw. The empty report is refused before any chart is
    // made.
    if (report.empty()) {
        printErr(tr("Нет ни одного прохода: графика нет."));
        return false;
    }
    try {
        // Any exception while drawing or writing the picture becomes a message and a false result.
        writeChartImage(survivalChart(report), path);
        return true;
    } catch (const std::exception& e) {
        printErr(errorText(e));
        return false;
    }
#else
    // Without ZIRCON_CLI_CHARTS, no picture is written and the function returns false.
    Q_UNUSED(report);
    Q_UNUSED(path);
    return false;
#endif
}

// A script file listed as the script list shows it: the captions, then one
// line per script line (a separator is nine empty cells). It only reads, so
// it takes no hold. The filter columns show each filter's canonical text,
// read against the registry of the user's settings.
class ScriptShow : public Command {
public:
    ScriptShow()
    {
        name = u"script show"_s;
        summary = u"list the lines of a script file, its nine columns tab-separated"_s;
        arguments = {{u"FILE.lsc"_s, u"the script file"_s}};
        needs = NeedRegistry;
    }

    // Each script line is split into ScriptColumnCount cells by scriptCellText, which reads
    // filters against the stat list. It takes no hold because it only reads the file.
    int execute(CommandContext& c) const override
    {
        const std::optional<QStringList> lines = readScript(c.args.positional(0));
        if (!lines)
            return kExitFailed;
        printOut(scriptColumnCaptions().join(u'\t'));
        for (const QString& line : *lines) {
            QStringList cells;
            for (int column = 0; column < ScriptColumnCount; ++column)
                cells.append(scriptCellText(line, column, c.ws.statList()));
            printOut(cells.join(u'\t'));
        }
        return kExitDone;
    }
};

// A forecast or a test of a script file, as the window runs one: the stakes
// file is taken as the window takes it, the combination list starts from
// the stored generation settings, and the draws offset is the user's again
// afterwards.
class ScriptRunCommand : public Command {
protected:
    // The options shared by forecast and test are the seed, sorted draws and the log. m_test fixes
    // which run the command makes.
    explicit ScriptRunCommand(bool test) : m_test(test)
    {
        options = {{u"seed"_s, u"S"_s, u"the seed of the random choices (a whole number from 0)"_s, ValueKind::Unsigned},
                   {u"sorted"_s, {}, u"the draws' numbers in ascending order"_s},
                   {u"log"_s, u"FILE"_s, u"write the run's log to this file"_s}};
        needs = NeedRegistry | NeedStakesFile | NeedArchive;
    }

    // The caller's report options are copied first. The parsed --seed, --sorted and --log then
    // override the copy.
    int run(CommandContext& c, const QString& file, int k, int offset, const ScriptRunOptions& reportOptions,
            const QString& format) const
    {
        ScriptRunOptions options = reportOptions;
        if (!c.args.readUInt64(u"seed"_s, options.seed))
            return kExitBadArguments;
        if (c.args.isSet(u"log"_s) && c.args.value(u"log"_s).isEmpty())
            return c.args.refuse(tr("Не указан файл --log"));
        Workspace& ws = c.ws;
        // Only a forecast checks the offset against the archive. A test always passes offset 0 and
        // replays over K draws instead.
        if (!m_test && !offsetInArchive(ws, offset))
            return kExitFailed;
        const std::optional<QStringList> lines = readScript(file);
        if (!lines)
            return kExitFailed;
        options.sorted = c.args.isSet(u"sorted"_s);
        // The log is never opened after the run. When --log is given, its path is made absolute so
        // it does not depend on a later working directory.
        options.openLog = false;
        if (c.args.isSet(u"log"_s)) {
            options.logEnabled = true;
            options.logPath = QFileInfo(c.args.value(u"log"_s)).absoluteFilePath();
        }
        const Script script(*lines);
        // The list the window would start from, made only for a script
        // that reads it: the run leaves its own list in its place anyway.
        ws.combs().reserveFullSet();
        // The full set is reserved for every run. Generating the starting list is skipped unless
        // the script reads the current list.
        if (ScriptEngine::readsCurrentList(script)
            && !ws.combs().generate(ws.statList().GenerateMode, ws.statList().GenerateParams))
            return kExitFailed;
        ScriptEngine& engine = ws.scriptEngine();
        const ScriptRunResult result = m_test ? engine.runTest(script, k, options) : engine.runForecast(script, options);
        // The chart is written before anything is printed. If writing fails, the command returns
        // kExitFailed with no stakes or report output.
        if (c.args.isSet(u"chart"_s) && !writeSurvivalChart(result.survival, c.args.value(u"chart"_s)))
            return kExitFailed;
        const int exitCode = result.failed || c.host.failed() ? kExitFailed : kExitDone;
        // With a format, only the survival report is printed, as trimmed JSON or as TSV. The
        // stakes table and log path are skipped, but the exit code still reflects the run.
        if (!format.isEmpty()) {
            printOut(format == u"json"_s ? result.survival.json().trimmed() : result.survival.tsv());
            return exitCode;
        }
        printStakes(ws, result);
        if (!result.logPath.isEmpty())
            printOut(fmt(tr("Журнал: %s"), QDir::toNativeSeparators(result.logPath)));
        return exitCode;
    }

private:
    // Walks the passes in offset order and, for each pass, prints the stakes whose 1-based pass
    // number matches. Stakes therefore appear grouped by pass. A forecast has one header without
    // the matches column, no pass headings and no totals beyond the count.
    void printStakes(Workspace& ws, const ScriptRunResult& result) const
    {
        const QStringList captions = stakesColumnCaptions();
        QStringList header{captions[StakeColDraw], captions[StakeColNumbers]};
        if (m_test)
            header << captions[StakeColMatches];
        header << captions[StakeColComment];
        printOut(header.join(u'\t'));
        std::array<int, kMainCount + 1> byMatches{};
        TCurrency profit = 0;
        for (size_t p = 0; p < result.offsets.size(); ++p) {
            const int pass = static_cast<int>(p) + 1;
            if (m_test)
                printOut(fmt(tr("=== Проход %d: смещение %d, тираж %d ==="), pass, result.offsets[p],
                             ws.archive().NextDrawNumber(result.offsets[p])));
            for (const ScriptStakeMade& made : result.stakes) {
                if (made.pass != pass)
                    continue;
                QStringList cells{QString::number(made.drawNumber), CombText(made.numbers)};
                if (m_test)
                    cells << (made.checked ? QString::number(made.matches) : u"-"_s);
                cells << made.comment;
                printOut(cells.join(u'\t'));
                // Matches are tallied only for checked stakes within 0..kMainCount. Profit is
                // summed over every stake but printed only for a test.
                if (made.checked && made.matches >= 0 && made.matches <= kMainCount)
                    ++byMatches[static_cast<size_t>(made.matches)];
                profit += made.profit;
            }
        }
        // The count comes from the result's stakesMade, not from the lines printed.
        printOut(fmt(tr("Ставок: %d"), result.stakesMade));
        if (!m_test)
            return;
        for (int m = 0; m <= kMainCount; ++m)
            printOut(fmt(tr("Совпадений %d: %d"), m, byMatches[static_cast<size_t>(m)]));
        printOut(fmt(tr("Прибыль: %s"), stakeProfitText(profit)));
        // The survival report follows the totals after a blank line, and only when there were
        // passes.
        if (!result.survival.empty()) {
            printOut(QString());
            printOut(result.survival.text());
        }
    }

    // Set once by the subclass: true for a test, false for a forecast.
    bool m_test;
};

class ScriptRun : public ScriptRunCommand {
public:
    ScriptRun() : ScriptRunCommand(false)
    {
        name = u"script run"_s;
        summary = u"run a forecast of the script and list the stakes it made"_s;
        arguments = {{u"FILE.lsc"_s, u"the script file"_s}};
        // The offset option is inserted at the front, so it leads the shared options in the help.
        options.insert(options.begin(), offsetOption());
    }

    int execute(CommandContext& c) const override
    {
        int offset = 0;
        if (!c.args.readInt(u"offset"_s, offset))
            return kExitBadArguments;
        // A forecast passes K 0, default report options and no format.
        return run(c, c.args.positional(0), 0, offset, {}, {});
    }
};

class ScriptTest : public ScriptRunCommand {
public:
    ScriptTest() : ScriptRunCommand(true)
    {
        name = u"script test"_s;
        summary = u"replay the script over the K latest draws: stakes, matches, survival with verdicts"_s;
        arguments = {{u"K"_s, u"the number of latest draws replayed"_s, CommandArgument::Arity::One, ValueKind::Integer}, {u"FILE.lsc"_s, u"the script file"_s}};
        options.push_back({u"train"_s, u"T"_s, u"choose the best variant on the T older passes and judge it on the newer ones"_s, ValueKind::Integer});
        options.push_back({u"level"_s, u"L"_s, u"the level of the verdicts, Holm-adjusted (default the window's)"_s, ValueKind::Real});
        options.push_back({u"format"_s, u"tsv|json"_s, u"print the survival report alone in this form"_s});
        options.push_back({u"chart"_s, u"FILE.png"_s, u"draw the survival chart into a picture"_s});
        options.push_back({u"jobs"_s, u"N"_s,
                           u"run the passes on N threads (0: one a core; default the stored ScriptTestJobs), "
                           u"with the result of one thread"_s,
                           ValueKind::Integer});
    }

    int execute(CommandContext& c) const override
    {
        // The walk-forward's training passes, the level of its verdicts, and
        // the report alone in a machine-readable form.
        int k = 0;
        int train = 0;
        ScriptRunOptions report;
        // The significance level starts from the stored value, which --level replaces.
        report.significanceLevel = storedSignificanceLevel(c.ws);
        if (!c.args.readPositionalInt(0, k) || !c.args.readInt(u"train"_s, train)
            || !c.args.readDouble(u"level"_s, report.significanceLevel))
            return kExitBadArguments;
        // Negative training passes are always refused. When --train is given, it must also stay
        // below K: with K 10, values 0..9 pass.
        if (train < 0 || (c.args.isSet(u"train"_s) && train >= k))
            return c.args.refuse(tr("Некорректное значение параметра --train: \"%1\"").arg(train));
        if (!validSignificanceLevel(report.significanceLevel))
            return c.args.refuse(tr("Некорректное значение параметра --level: \"%1\"").arg(c.args.value(u"level"_s)));
        const QString format = c.args.value(u"format"_s);
        // Only "tsv" and "json" are accepted. An absent --format leaves the format empty, so run
        // prints the full listing.
        if (c.args.isSet(u"format"_s) && format != u"tsv"_s && format != u"json"_s)
            return c.args.refuse(tr("Некорректное значение параметра --format: \"%1\"").arg(format));
        if (c.args.isSet(u"chart"_s) && c.args.value(u"chart"_s).isEmpty())
            return c.args.refuse(tr("Не указан файл --chart"));
#ifndef ZIRCON_CLI_CHARTS
        // A build without charts refuses --chart before any file is read or any run starts.
        if (c.args.isSet(u"chart"_s)) {
            printErr(tr("Эта сборка программы собрана без окна и не рисует графики."));
            return kExitBadArguments;
        }
#endif
        // The job count starts from the stored ScriptTestJobs, which --jobs replaces. It must lie
        // between 0 and kMaxScriptTestJobs.
        report.jobs = MainFormKeys::read(c.ws.formState()).scriptTestJobs;
        if (!c.args.readInt(u"jobs"_s, report.jobs))
            return kExitBadArguments;
        if (report.jobs < 0 || report.jobs > mainform::kMaxScriptTestJobs)
            return c.args.refuse(tr("Некорректное значение параметра --jobs: \"%1\"").arg(report.jobs));
        report.trainPasses = train;
        // The script file is the second positional, after K.
        return run(c, c.args.positional(1), k, 0, report, format);
    }
};

}  // namespace

void addScriptCommands(CommandList& list)
{
    list.push_back(std::make_unique<ScriptShow>());
    list.push_back(std::make_unique<ScriptRun>());
    list.push_back(std::make_unique<ScriptTest>());
}

}  // namespace zircon
