// The engine shares work between variants (tables once per pass, the list
// after a shared beginning of filters kept); the plain order regenerates and
// recomputes everything for every variant. On random scripts over the real
// methods and the real archive both must make the same stakes, leave the same
// list and write the same log.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <random>

#include "core/NumberText.h"
#include "scripts/FilterVariants.h"
#include "shell/ScriptEngine.h"
#include "shell/Workspace.h"
#include "stats/SelectionModes.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

struct Outcome {
    QStringList stakes;  // draw, numbers and comment of each stake
    QStringList list;    // the list the run left
    QStringList log;     // without the time stamps
    QString survival;
    QStringList messages;
    bool failed = false;
    bool stopped = false;
    int valueColumnsUsed = 0;
};

struct RandomRun {
    QString generation;  // mode 2 numbers
    bool test = true;
    int k = 2;
    QStringList lines;
};

Outcome runOnce(const RandomRun& setup, bool plain, bool valueColumns = true)
{
    TempDir dir;
    const QString archive = dir.copyArchive();
    FakeHost host;
    Workspace ws(dir.path(), host);
    ws.loadEngineSettings();
    ws.rebuildRegistry();
    EXPECT_TRUE(ws.loadArchive());
    EXPECT_TRUE(ws.openStakesFile());
    // The list comes from a file of the combinations over the chosen
    // numbers (mode 4): the plain order regenerates it for every variant,
    // and enumerating the full set each time would only cost the test time.
    QByteArray lcv;
    {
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
    }
    dir.write(QStringLiteral("start.lcv"), lcv);
    ws.statList().GenerateMode = 4;
    ws.statList().GenerateParams = dir.file(QStringLiteral("start.lcv"));
    // Weights without the deviation part need no norms.
    ws.statList().Config.Weights.DeviationCoef = 0;
    ws.combs().reserveFullSet();
    ws.combs().generate(4, dir.file(QStringLiteral("start.lcv")));

    ScriptRunOptions o;
    o.seed = 12345;
    o.plain = plain;
    o.valueColumns = valueColumns;
    o.openLog = false;
    o.logEnabled = true;
    o.logPath = dir.file(QStringLiteral("run.log"));
    const Script script(setup.lines);
    const ScriptRunResult r =
        setup.test ? ws.scriptEngine().runTest(script, setup.k, o) : ws.scriptEngine().runForecast(script, o);

    Outcome out;
    for (const ScriptStakeMade& s : r.stakes)
        out.stakes.append(QStringLiteral("%1 %2 %3").arg(s.drawNumber).arg(CombText(s.numbers), s.comment));
    for (const TComb& c : ws.combs().list())
        out.list.append(CombText(c));
    static const QRegularExpression stamp(QStringLiteral("^\\[[^\\]]*\\]: "), QRegularExpression::MultilineOption);
    out.log = QString::fromUtf8(dir.read(QStringLiteral("run.log"))).remove(stamp).split(QStringLiteral("\r\n"));
    out.survival = r.survival.text();
    for (const auto& m : host.messages)
        out.messages.append(m.text);
    out.failed = r.failed;
    out.stopped = r.stopped;
    out.valueColumnsUsed = r.valueColumnsUsed;
    return out;
}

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

}  // namespace

TEST(ScriptEngineSharing, SharedWorkMakesTheSameStakesAsThePlainOrder)
{
    TempDir dir;
    FakeHost host;
    Workspace registryOwner(dir.path(), host);
    registryOwner.rebuildRegistry();
    RandomScripts scripts(20261213);
    int staked = 0;
    for (int round = 0; round < 30; ++round) {
        const RandomRun setup = scripts.next(registryOwner.statList());
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString());
        const Outcome shared = runOnce(setup, false);
        const Outcome plain = runOnce(setup, true);
        EXPECT_EQ(shared.stakes, plain.stakes);
        EXPECT_EQ(shared.list, plain.list);
        EXPECT_EQ(shared.log, plain.log);
        EXPECT_EQ(shared.survival, plain.survival);
        EXPECT_EQ(shared.messages, plain.messages);
        EXPECT_EQ(shared.failed, plain.failed);
        EXPECT_EQ(shared.stopped, plain.stopped);
        staked += static_cast<int>(shared.stakes.size());
        if (HasFailure())
            break;
    }
    // The rounds must stake something, or they would compare nothing.
    EXPECT_GT(staked, 30);
}

// Value columns are built over generated lists in ascending order: with the
// chosen numbers ascending, the lines that start from the generated list
// test the methods asked more than once through columns, and the run must
// not tell.
TEST(ScriptEngineSharing, ValueColumnsMakeTheSameStakesAsThePreparedFilters)
{
    TempDir dir;
    FakeHost host;
    Workspace registryOwner(dir.path(), host);
    registryOwner.rebuildRegistry();
    RandomScripts scripts(20261214);
    int used = 0;
    for (int round = 0; round < 30; ++round) {
        RandomRun setup = scripts.next(registryOwner.statList());
        QStringList words = setup.generation.split(u';');
        std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        setup.generation = words.join(u';');
        SCOPED_TRACE(setup.lines.join(QStringLiteral("\n")).toStdString() + "\n" + setup.generation.toStdString());
        const Outcome withColumns = runOnce(setup, false, true);
        const Outcome without = runOnce(setup, false, false);
        EXPECT_EQ(without.valueColumnsUsed, 0);
        EXPECT_EQ(withColumns.stakes, without.stakes);
        EXPECT_EQ(withColumns.list, without.list);
        EXPECT_EQ(withColumns.log, without.log);
        EXPECT_EQ(withColumns.survival, without.survival);
        EXPECT_EQ(withColumns.messages, without.messages);
        EXPECT_EQ(withColumns.failed, without.failed);
        used += withColumns.valueColumnsUsed;
        if (HasFailure())
            break;
    }
    // Some selections must have gone through a column, or nothing was compared.
    EXPECT_GT(used, 10);
}
