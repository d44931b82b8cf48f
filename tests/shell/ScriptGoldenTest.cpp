// A script test end to end against files: the folder tests/data/scripts/
// golden-test holds the input (a 30-draw archive, the settings with mode 2
// over ten numbers and the prizes, the script) and, beside it, the stakes
// file's listing, the log (time stamps masked) and the survival report the
// run must give. The list sizes and the survival of the draw that came are
// also counted here by hand from the draws, and the p-values by listing every
// outcome of the passes.
//
// ZIRCON_UPDATE_GOLDEN=1 rewrites the expected files from the run; they are
// then read through before they are committed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

#include "core/NumberText.h"
#include "core/Shema.h"
#include "scripts/ScriptFile.h"
#include "scripts/SurvivalReport.h"
#include "shell/ScriptEngine.h"
#include "shell/StakesColumns.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::FakeHost;
using zircon::test::TempDir;

namespace {

QString goldenPath(const char* name)
{
    return zircon::test::testDataPath("scripts/golden-test/") + QString::fromUtf8(name);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the expected file, or writes it when asked to.
void expectGolden(const char* name, const QString& actual)
{
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIsSet("ZIRCON_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual.toUtf8());
        return;
    }
    EXPECT_EQ(actual, QString::fromUtf8(readFile(path))) << name;
}

int evens(const uint8_t* nums)
{
    int n = 0;
    for (int i = 0; i < 5; ++i)
        n += nums[i] % 2 == 0 ? 1 : 0;
    return n;
}

}  // namespace

TEST(ScriptGolden, ATestOfThreeDrawsOverTenNumbers)
{
    TempDir dir;
    for (const char* name : {"Zircon_5x69.ldr", "Zircon_5x69.ini"}) {
        ASSERT_TRUE(QFile::copy(goldenPath(name), dir.file(QString::fromUtf8(name))));
        QFile::setPermissions(dir.file(QString::fromUtf8(name)), QFile::ReadOwner | QFile::WriteOwner);
    }
    FakeHost host;
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.loadEngineSettings());
    ws.rebuildRegistry();
    ASSERT_TRUE(ws.loadArchive());
    ASSERT_EQ(ws.archive().count(), 30);
    ASSERT_TRUE(ws.openStakesFile());
    ASSERT_TRUE(ws.setDrawsOffset(4));
    const ScriptFileContent script = readScriptFile(goldenPath("script.lsc"));

    ScriptRunOptions options;
    options.seed = 1;
    options.openLog = false;
    options.logEnabled = true;
    options.logPath = dir.file(QStringLiteral("ScriptLog.txt"));
    const ScriptRunResult r = ws.scriptEngine().runTest(Script(script.lines), 3, options);
    EXPECT_FALSE(r.failed);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(ws.archive().drawsOffset(), 4) << "the user's offset comes back";
    EXPECT_EQ(r.stakesMade, 12);
    EXPECT_TRUE(host.messages.empty());

    // The stakes file as the stakes list shows it, separators as "-".
    QStringList listing;
    for (int i = 0; i < ws.stakes().count(); ++i) {
        const StakeRecord rec = ws.stakes().file()->read(i);
        if (rec.isSeparator()) {
            listing.append(QStringLiteral("-"));
            continue;
        }
        QStringList cells;
        for (int c : {StakeColKind, StakeColDraw, StakeColNumbers, StakeColMatches, StakeColMatched, StakeColProfit,
                      StakeColComment})
            cells.append(stakesCellText(rec, c));
        cells.append(QString::number(rec.listSize));
        listing.append(cells.join(u'\t'));
    }
    expectGolden("expected-stakes.txt", listing.join(u'\n') + u'\n');

    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]: "),
                                          QRegularExpression::MultilineOption);
    QString log = QString::fromUtf8(readFile(options.logPath));
    EXPECT_EQ(log.count(stamp), log.count(QStringLiteral("\r\n"))) << "every line is stamped";
    log.replace(stamp, QStringLiteral("[time]: "));
    log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expectGolden("expected-log.txt", log);
    expectGolden("expected-survival.txt", r.survival.text() + u'\n');

    // By hand: the filter keeps the even counts seen at least x times in the
    // last W draws; a list it would empty is restored. The draw that came
    // survives when it is a combination of the ten numbers and its even
    // count was kept.
    const TDrawsArray& draws = ws.archive().draws();
    const std::vector<int> ten{1, 2, 3, 4, 5, 6, 8, 19, 27, 34};
    std::vector<int> startEvens;  // the even count of each combination of the ten
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b)
            for (int c = b + 1; c < 10; ++c)
                for (int d = c + 1; d < 10; ++d)
                    for (int e = d + 1; e < 10; ++e) {
                        const uint8_t nums[5] = {uint8_t(ten[a]), uint8_t(ten[b]), uint8_t(ten[c]), uint8_t(ten[d]),
                                                 uint8_t(ten[e])};
                        startEvens.push_back(evens(nums));
                    }
    ASSERT_EQ(startEvens.size(), 252u);
    struct Variant {
        int window;
        int atLeast;
    };
    const Variant variants[] = {{10, 1}, {10, 2}, {20, 1}, {20, 2}};
    const auto& rows = r.survival.rows();
    ASSERT_EQ(rows.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        const SurvivalRow& row = rows[static_cast<size_t>(j)];
        EXPECT_EQ(row.variant, j + 1);
        EXPECT_EQ(row.passes, 3);
        double sizes = 0;
        int survived = 0;
        std::vector<double> chances;
        for (int v = 3; v >= 1; --v) {
            const int current = 30 - 1 - v;  // the window's last draw
            int seen[6] = {};
            for (int i = std::max(0, current - variants[j].window + 1); i <= current; ++i)
                ++seen[evens(draws[static_cast<size_t>(i)].nums.data())];
            size_t kept = 0;
            for (int e : startEvens)
                kept += seen[e] >= variants[j].atLeast ? 1 : 0;
            const bool restored = kept == 0;
            if (restored)
                kept = 252;
            sizes += static_cast<double>(kept);
            chances.push_back(static_cast<double>(kept) / 11238513.0);
            const TDraw& came = draws[static_cast<size_t>(current + 1)];
            bool inTen = true;
            for (uint8_t n : came.nums)
                inTen = inTen && std::find(ten.begin(), ten.end(), n) != ten.end();
            const int e = evens(came.nums.data());
            survived += inTen && (restored || seen[e] >= variants[j].atLeast) ? 1 : 0;
        }
        EXPECT_DOUBLE_EQ(row.sizeSum, sizes) << "variant " << j + 1;
        EXPECT_EQ(row.survived, survived) << "variant " << j + 1;
        // The p-value by listing all 2^3 outcomes of the passes.
        double p = 0;
        for (int mask = 0; mask < 8; ++mask) {
            double pr = 1;
            int hits = 0;
            for (int k = 0; k < 3; ++k) {
                const bool hit = (mask >> k) & 1;
                pr *= hit ? chances[static_cast<size_t>(k)] : 1 - chances[static_cast<size_t>(k)];
                hits += hit ? 1 : 0;
            }
            if (hits >= survived)
                p += pr;
        }
        EXPECT_NEAR(row.pValue(), p, 1e-12 * std::max(1.0, p)) << "variant " << j + 1;
    }
    int survivedAll = 0;
    for (const SurvivalRow& row : rows)
        survivedAll += row.survived;
    EXPECT_GT(survivedAll, 0) << "the case is chosen so that the draw that came survives somewhere";
}
