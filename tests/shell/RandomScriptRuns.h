#pragma once
// Random scripts over the real methods for the engine's property tests: a
// small generated list (the combinations over 9 to 13 chosen numbers), one
// to three lines of random filters, start types and stake modes, as a test
// of one or two passes or as a forecast; and the workspace such a run is
// made on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <random>
#include <vector>

#include "core/NumberText.h"
#include "scripts/FilterVariants.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stats/SelectionModes.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace zircon::test {

struct RandomRun {
    QString generation;  // mode 2 numbers
    bool test = true;
    int k = 2;
    QStringList lines;
};

// The run's list comes from a file of the combinations over the chosen
// numbers (mode 4): the plain order regenerates it for every variant, and
// enumerating the full set each time would only cost the test time.
inline void useGenerationOf(const RandomRun& setup, const TempDir& dir, Workspace& ws)
{
    QByteArray lcv;
    const QStringList words = setup.generation.split(u';');
    std::vector<int> n;
    for (const QString& w : words)
        n.push_back(w.toInt());
    const size_t m = n.size();
    for (size_t a = 0; a < m; ++a)
        for (size_t b = a + 1; b < m; ++b)
            for (size_t c = b + 1; c < m; ++c)
                for (size_t d = c + 1; d < m; ++d)
                    for (size_t e = d + 1; e < m; ++e)
                        lcv += QStringLiteral("%1;%2;%3;%4;%5\r\n").arg(n[a]).arg(n[b]).arg(n[c]).arg(n[d]).arg(n[e]).toLatin1();
    dir.write(QStringLiteral("start.lcv"), lcv);
    ws.statList().GenerateMode = 4;
    ws.statList().GenerateParams = dir.file(QStringLiteral("start.lcv"));
    // Weights without the deviation part need no norms.
    ws.statList().Config.Weights.DeviationCoef = 0;
    ws.combs().reserveFullSet();
    ws.combs().generate(4, dir.file(QStringLiteral("start.lcv")));
}

// A data directory holding the real archive and a workspace on it, opened
// as a script run finds it by open(): the settings, the registry, the
// archive, the stakes file and the list of the run's chosen numbers.
struct ScriptWorkspace {
    ::testing::AssertionResult open(const RandomRun& setup)
    {
        ws.loadEngineSettings();
        ws.rebuildRegistry();
        if (!ws.loadArchive())
            return ::testing::AssertionFailure() << "the archive did not load";
        if (!ws.openStakesFile())
            return ::testing::AssertionFailure() << "the stakes file did not open";
        useGenerationOf(setup, dir, ws);
        return ::testing::AssertionSuccess();
    }

    // A script log of the data directory, a line an entry, without the time stamps.
    QStringList logLines(const QString& name) const
    {
        static const QRegularExpression stamp(QStringLiteral("^\\[[^\\]]*\\]: "), QRegularExpression::MultilineOption);
        return QString::fromUtf8(dir.read(name)).remove(stamp).split(QStringLiteral("\r\n"));
    }

    TempDir dir;
    QString archive = dir.copyArchive();
    FakeHost host;
    Workspace ws{dir.path(), host};
};

// A workspace of its own whose registry the random scripts take their methods from.
struct RegistryOwner {
    RegistryOwner() { ws.rebuildRegistry(); }
    const TStatList& statList() const { return ws.statList(); }

    TempDir dir;
    FakeHost host;
    Workspace ws{dir.path(), host};
};

class RandomScripts {
public:
    explicit RandomScripts(uint32_t seed) : m_rng(seed) {}

    RandomRun next(const TStatList& registry)
    {
        RandomRun s;
        std::vector<int> numbers(69);
        for (int i = 0; i < 69; ++i)
            numbers[static_cast<size_t>(i)] = i + 1;
        std::shuffle(numbers.begin(), numbers.end(), m_rng);
        numbers.resize(static_cast<size_t>(pick(9, 13)));
        QStringList words;
        for (int v : numbers)
            words.append(QString::number(v));
        s.generation = words.join(u';');
        s.test = pick(0, 3) > 0;
        s.k = pick(1, 2);
        const int lines = pick(1, 3);
        for (int i = 0; i < lines; ++i)
            s.lines.append(line(registry));
        return s;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    template <class T>
    const T& oneOf(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(pick(0, static_cast<int>(items.size()) - 1))];
    }

    QString line(const TStatList& registry)
    {
        const QStringList starts{"FULL:0", "FULL:0", "EXCL:2", "CURR:0"};
        const QStringList modes{"RAND", "FIRST", "LAST", "ALL", "SKIP", "NONE", "RAND#NEX"};
        QString options = oneOf(std::vector<QString>(starts.begin(), starts.end())) + u'#'
            + oneOf(std::vector<QString>(modes.begin(), modes.end()));
        std::array<QString, 7> filters;
        const int count = pick(0, 3);
        for (int f = 0; f < count; ++f)
            filters[static_cast<size_t>(f)] = filter(registry);
        QString text = options;
        for (const QString& f : filters)
            text += u'|' + (f.isEmpty() ? QStringLiteral(" ") : f);
        return text + QStringLiteral("|random");
    }

    QString filter(const TStatList& registry)
    {
        int method = -1;
        while (method < 0) {
            const int i = pick(0, registry.Count() - 1);
            if (registry.IsAvailable(i) && registry.IsListed(i))
                method = i;
        }
        // Every column but the norm's and the ones that read the draws after the window.
        static const std::vector<int> columns{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // Every mode but the deviation's (they need the full-set norm files).
        std::vector<int> modes;
        for (int m = 0; m < kSelectionModeCount; ++m)
            if (m < ModeDMV || m > ModeDDP)
                modes.push_back(m);
        const int mode = oneOf(modes);
        QString f;
        f += pick(0, 1) ? u'B' : u'T';
        f += pick(0, 1) ? u'M' : u'S';
        f += pick(0, 1) ? u'F' : u'D';
        f += QString::number(oneOf(columns));
        f += u'#' + registry.ItemCode(method) + u':';
        static const std::vector<QString> lengths{"10", "30", "5;40", "20-60;20", "100"};
        f += oneOf(lengths);
        static const std::vector<QString> values{"0", "1", "2", "1;2", "0-4;2", "3;5", "10"};
        f += u'#' + selectionModeCode(mode) + u':' + (mode == ModeLNO ? QString() : oneOf(values));
        f += u'#' + stopModeCode(pick(0, kStopModeCount - 1)) + u':' + QString::number(pick(0, 4));
        if (pick(0, 4) == 0)
            f += QStringLiteral("#1:0:0.5:%1:0").arg(pick(0, 1));
        return f;
    }

    std::mt19937 m_rng;
};

// What a run made, for the property tests to compare one way of running
// with another: the files, the log, the report, the stakes it lists, the
// list it left and its messages, and the counters of its shared work.
struct RunOutcome {
    QByteArray stakesFile;
    QByteArray ratingFile;
    QStringList log;  // without the time stamps
    QString survival;
    QStringList stakes;  // pass, record, draw, numbers, matches, profit and comment of each
    QStringList list;    // the list the run left
    QStringList messages;
    int passes = 0;
    bool failed = false;
    bool stopped = false;
    int lastMethod = -1;
    int lastWindowLength = 0;
    int offsetAfter = -1;
    int valueColumnsUsed = 0;   // counters: how the run went, not what it made
    int columnWordsReused = 0;
};

// Runs `setup` (a test or a forecast) on `data` with `o`, its log written
// to "run.log" of the data directory, and collects what it made.
inline RunOutcome runAndCollect(ScriptWorkspace& data, const RandomRun& setup, ScriptRunOptions o)
{
    Workspace& ws = data.ws;
    o.openLog = false;
    o.logEnabled = true;
    o.logPath = data.dir.file(QStringLiteral("run.log"));
    const Script script(setup.lines);
    const ScriptRunResult r =
        setup.test ? ws.scriptEngine().runTest(script, setup.k, o) : ws.scriptEngine().runForecast(script, o);
    RunOutcome out;
    ws.stakes().file()->flush();
    out.stakesFile = data.dir.read(QStringLiteral("Zircon_5x69.lsk"));
    out.ratingFile = data.dir.read(QStringLiteral("Zircon_5x69.lrt"));
    out.log = data.logLines(QStringLiteral("run.log"));
    out.survival = r.survival.text();
    for (const ScriptStakeMade& s : r.stakes)
        out.stakes.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(s.pass)
                              .arg(s.recordIndex)
                              .arg(s.drawNumber)
                              .arg(CombText(s.numbers))
                              .arg(s.checked ? s.matches : -9)
                              .arg(s.profit)
                              .arg(s.comment));
    for (const TComb& c : ws.combs().list())
        out.list.append(CombText(c));
    for (const auto& m : data.host.messages)
        out.messages.append(m.text);
    out.passes = r.passes;
    out.failed = r.failed;
    out.stopped = r.stopped;
    out.lastMethod = r.lastMethod;
    out.lastWindowLength = r.lastWindowLength;
    out.offsetAfter = ws.archive().drawsOffset();
    out.valueColumnsUsed = r.valueColumnsUsed;
    out.columnWordsReused = r.columnWordsReused;
    return out;
}

// Everything the two runs made is the same (the counters may differ).
inline void expectSameRun(const RunOutcome& a, const RunOutcome& b)
{
    EXPECT_EQ(a.stakesFile, b.stakesFile);
    EXPECT_EQ(a.ratingFile, b.ratingFile);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.survival, b.survival);
    EXPECT_EQ(a.stakes, b.stakes);
    EXPECT_EQ(a.list, b.list);
    EXPECT_EQ(a.messages, b.messages);
    EXPECT_EQ(a.passes, b.passes);
    EXPECT_EQ(a.failed, b.failed);
    EXPECT_EQ(a.stopped, b.stopped);
    EXPECT_EQ(a.lastMethod, b.lastMethod);
    EXPECT_EQ(a.lastWindowLength, b.lastWindowLength);
    EXPECT_EQ(a.offsetAfter, b.offsetAfter);
}

}  // namespace zircon::test
