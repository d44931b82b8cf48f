/*
 * Tests the "script" commands of the CLI. "show" lists a script file, and "run" stakes one
 * forecast. "test" replays a script over past draws, printing each pass, its stakes, a summary and
 * a survival report, or a JSON or TSV report with a walk-forward split and an optional PNG chart.
 * Most tests copy the golden folder's draw archive and settings into a temporary directory and
 * compare against golden files or fixed numbers. Seeds make random lines repeatable, so repeated
 * runs and runs on different thread counts can be compared byte for byte. Refusals are checked by
 * exit code (2 for usage, 1 for failures) and by standard error text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/CliRun.h"
#include "support/TempDir.h"

using zircon::test::CliRun;
using zircon::test::runCli;
using zircon::test::TempDir;
using zircon::test::testDataPath;

namespace {

QByteArray fileBytes(const QString& path)
{
    // Returns the whole file, or an empty array when it cannot be opened, so a missing golden file
    // shows up as a mismatch.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden pair: a script file and what the listing prints for it.
TEST(CliScript, ShowListsTheNineColumnsOfEveryLine)
{
    TempDir dir;
    const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("show"), testDataPath("scripts/sample.lsc")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The output must equal the golden listing exactly after UTF-8 decoding.
    EXPECT_EQ(r.out, QString::fromUtf8(fileBytes(testDataPath("scripts/sample.show.txt"))));
    // The hand-written last line is named, and only it.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Строки сценария 6 в файле"))) << r.err.toStdString();
    // A listing writes nothing into the data directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Zircon_5x69.l")).isEmpty());
}

TEST(CliScript, AFileThatCannotBeReadEndsTheCommandWithItsMessage)
{
    TempDir dir;
    // The literal holds an embedded NUL, so its length of 6 is passed explicitly; without it the
    // array would end at "FULL".
    dir.write(QStringLiteral("bin.lsc"), QByteArray("FULL\0\x01", 6));
    // A missing file and an unreadable one fail the same way: exit 1, nothing on standard output,
    // and the read-error message first on standard error.
    for (const QString& file : {dir.file(QStringLiteral("missing.lsc")), dir.file(QStringLiteral("bin.lsc"))}) {
        const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("show"), file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Ошибка чтения файла \""))) << r.err.toStdString();
    }
    // An unknown subcommand is a usage error with exit 2, and the usage names the show form.
    const CliRun usage = runCli(dir, {QStringLiteral("script"), QStringLiteral("list")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("script show FILE.lsc")));
}

// The golden case's folder as a data directory, and its script.
void goldenDataDir(const TempDir& dir)
{
    for (const char* name : {"Zircon_5x69.ldr", "Zircon_5x69.ini"}) {
        // QFile::copy keeps the source's permissions, so the copies are made owner read-write for
        // commands that write into the data directory. A failed ASSERT returns from this helper
        // only, not from the calling test.
        const QString to = dir.file(QString::fromUtf8(name));
        ASSERT_TRUE(QFile::copy(testDataPath("scripts/golden-test/") + QString::fromUtf8(name), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(CliScript, TestPrintsEachPassItsStakesTheSummaryAndTheSurvival)
{
    TempDir dir;
    goldenDataDir(dir);
    const QString script = testDataPath("scripts/golden-test/script.lsc");
    // Three passes at seed 5 with a log file: the first pass is offset 3 staking draw 28, and the
    // third is offset 1 staking draw 30.
    const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("3"), script,
                                  QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--log"),
                                  dir.file(QStringLiteral("run.log"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.lines();
    ASSERT_GE(lines.size(), 20);
    // A caption, then a header per pass, then one row per stake: draw, combination, matches and
    // comment.
    EXPECT_EQ(lines[0], QStringLiteral("№ тиража\tМоя ставка\tСовпадений\tКомментарий"));
    EXPECT_EQ(lines[1], QStringLiteral("=== Проход 1: смещение 3, тираж 28 ==="));
    EXPECT_EQ(lines[2], QStringLiteral("28\t1;2;3;4;5\t0\t01.001: golden @ FULL#FIRST + TMF#EVEN:10#CMV:1#SF:0"));
    EXPECT_TRUE(lines.contains(QStringLiteral("=== Проход 3: смещение 1, тираж 30 ===")));
    // The golden case: four stakes on 28 without a match, eight with one.
    EXPECT_TRUE(lines.contains(QStringLiteral("Ставок: 12")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Совпадений 0: 4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Совпадений 1: 8")));
    // A loss of 24.00 over 12 stakes works out to 2 per stake with nothing paid back.
    EXPECT_TRUE(lines.contains(QStringLiteral("Прибыль: -24.00")));
    // The survival report as the golden file has it.
    const QString survival = QString::fromUtf8(fileBytes(testDataPath("scripts/golden-test/expected-survival.txt")));
    EXPECT_TRUE(r.out.contains(survival)) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("run.log"))));
    // The stakes are in the data directory's stakes file.
    const CliRun listed = runCli(dir, {QStringLiteral("stakes"), QStringLiteral("list")});
    // A caption plus the 12 stakes.
    EXPECT_EQ(listed.lines().size(), 13);
}

// The report alone for other programs, with the walk-forward: the choice on
// the two older passes (draws 28 and 29), the judgement on draw 30 alone.
TEST(CliScript, TestPrintsTheReportAloneAsJsonOrTsvWithTheWalkForward)
{
    TempDir dir;
    goldenDataDir(dir);
    const QString script = testDataPath("scripts/golden-test/script.lsc");
    const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("3"), script,
                                  QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--train"),
                                  QStringLiteral("2"), QStringLiteral("--level"), QStringLiteral("0.01"),
                                  QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error{};
    // In JSON mode standard output holds only the report, so it must parse whole without error.
    const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(report.value(QStringLiteral("level")).toDouble(), 0.01);
    EXPECT_EQ(report.value(QStringLiteral("passes_done")).toInt(), 3);
    EXPECT_FALSE(report.value(QStringLiteral("stopped")).toBool());
    const QJsonArray rows = report.value(QStringLiteral("rows")).toArray();
    // Four report rows, each seen in all three passes.
    ASSERT_EQ(rows.size(), 4);
    for (const QJsonValue& row : rows)
        EXPECT_EQ(row.toObject().value(QStringLiteral("passes")).toInt(), 3);
    const QJsonObject walk = report.value(QStringLiteral("walk_forward")).toObject();
    EXPECT_EQ(walk.value(QStringLiteral("train_passes")).toInt(), 2);
    EXPECT_EQ(walk.value(QStringLiteral("judged_passes")).toInt(), 1);
    EXPECT_EQ(walk.value(QStringLiteral("judged")).toObject().value(QStringLiteral("passes")).toInt(), 1);

    // Without --seed the TSV still has a header and four rows, so its shape does not depend on the
    // seed.
    const CliRun tsv = runCli(dir, {QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("3"), script,
                                    QStringLiteral("--format"), QStringLiteral("tsv")});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
    ASSERT_EQ(tsv.lines().size(), 5);
    EXPECT_TRUE(tsv.lines()[0].startsWith(QStringLiteral("line\tvariant\tpasses\t")));

    struct Case {
        QStringList args;
    };
    // Refused cases: a training count equal to the pass count, a non-number, a level of 1.5, an
    // unknown format, and --train on run. Each exits 2 with a usage text naming "--train T".
    const Case refused[] = {
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--train"), QStringLiteral("3")}},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--train"), QStringLiteral("x")}},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--level"), QStringLiteral("1.5")}},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--format"), QStringLiteral("xml")}},
        {{QStringLiteral("run"), script, QStringLiteral("--train"), QStringLiteral("1")}},
    };
    for (const Case& c : refused) {
        const CliRun bad = runCli(dir, QStringList{QStringLiteral("script")} + c.args);
        EXPECT_EQ(bad.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(bad.err.contains(QStringLiteral("--train T"))) << bad.err.toStdString();
    }
}

// The PNG's width and height as its header states them (0, 0 when the bytes
// are no PNG): enough to know the CLI wrote the picture asked for without
// drawing anything here.
[[maybe_unused]] std::pair<quint32, quint32> pngSize(const QByteArray& png)
{
    // Checks the 8-byte PNG signature and that the first chunk is IHDR at offset 12. Width and
    // height follow at offsets 16 and 20 as big-endian 32-bit numbers.
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {0, 0};
    // Reads four bytes, most significant first, so bytes 00 00 04 B0 give 1200.
    auto be = [&](int at) {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

TEST(CliScript, TestDrawsTheSurvivalChartHeadlessBesideTheSameReport)
{
    TempDir dir;
    goldenDataDir(dir);
    const QString script = testDataPath("scripts/golden-test/script.lsc");
    const QStringList test{QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("3"), script,
                           QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--format"),
                           QStringLiteral("tsv")};
    // A run without --chart gives the reference output that the charted run must match.
    const CliRun plain = runCli(dir, test);
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QString png = dir.file(QStringLiteral("survival.png"));
    const CliRun drawn = runCli(dir, test + QStringList{QStringLiteral("--chart"), png});
#ifdef ZIRCON_CLI_CHARTS
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    EXPECT_EQ(drawn.out, plain.out);
    // The chart must be 1200 by 800 pixels, as read from its header.
    EXPECT_EQ(pngSize(fileBytes(png)), (std::pair<quint32, quint32>(1200, 800)));
    // The option's value may follow an equals sign.
    const QString joined = dir.file(QStringLiteral("joined.png"));
    const CliRun drawnJoined = runCli(dir, test + QStringList{QStringLiteral("--chart=") + joined});
    ASSERT_EQ(drawnJoined.exitCode, 0) << drawnJoined.err.toStdString();
    EXPECT_EQ(pngSize(fileBytes(joined)), (std::pair<quint32, quint32>(1200, 800)));

    // A picture that cannot be written fails the command with the reason.
    const QString nowhere = dir.file(QStringLiteral("missing/survival.png"));
    // The directory "missing" does not exist, so the write fails with exit 1, the path appears in
    // the message, and no file is left.
    const CliRun failed = runCli(dir, test + QStringList{QStringLiteral("--chart"), nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("missing"))) << failed.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
#else
    // A build without widgets says it draws no pictures instead of ignoring
    // the option.
    EXPECT_EQ(drawn.exitCode, 2);
    EXPECT_FALSE(drawn.err.isEmpty());
    EXPECT_FALSE(QFile::exists(png));
#endif
    // The option needs a file and belongs to a test only.
    for (const QStringList& bad : {QStringList{QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("3"),
                                               script, QStringLiteral("--chart")},
                                   QStringList{QStringLiteral("script"), QStringLiteral("run"), script,
                                               QStringLiteral("--chart"), png + QStringLiteral(".run")}}) {
        // --chart without a file, and --chart on run, are usage errors, and the ".run" picture
        // must not appear.
        const CliRun r = runCli(dir, bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(png + QStringLiteral(".run")));
    }
}

TEST(CliScript, RunWithASeedMakesTheSameStakesEveryTime)
{
    QStringList outputs;
    for (int round = 0; round < 2; ++round) {
        TempDir dir;
        goldenDataDir(dir);
        dir.write(QStringLiteral("rand.lsc"), "FULL:0#RAND| | | | | | | |\r\nEXCL:1#RAND|TMF2#EVEN:10;20#LNO:#ST:2| | | | | | |\r\n");
        // Each round uses a fresh directory and seed 99, so both rounds start from the same state.
        const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("run"), dir.file(QStringLiteral("rand.lsc")),
                                      QStringLiteral("--offset"), QStringLiteral("2"), QStringLiteral("--seed"),
                                      QStringLiteral("99")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // A forecast at offset 2 stakes draw 29, the one after the newest it sees.
        const QStringList lines = r.lines();
        // A caption, three stakes on draw 29, and the count line.
        ASSERT_EQ(lines.size(), 5);
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("29\t"))) << lines[i].toStdString();
        EXPECT_EQ(lines[4], QStringLiteral("Ставок: 3"));
        outputs.append(r.out);
    }
    // Identical output across the two rounds shows that the seed fixes the random choices.
    EXPECT_EQ(outputs[0], outputs[1]);
}

// The passes on several threads print, stake and rate what one thread does.
TEST(CliScript, TestOnThreadsMakesWhatOneThreadMakes)
{
    struct Made {
        QString out;
        QByteArray stakes;
        QByteArray rating;
    };
    std::vector<Made> made;
    // Job counts of 1, 2 and 0 each run in a fresh directory with seed 7, and the first is the
    // reference.
    for (const char* jobs : {"1", "2", "0"}) {
        TempDir dir;
        goldenDataDir(dir);
        dir.write(QStringLiteral("rand.lsc"), "FULL:0#RAND|TMF2#EVEN:10;20#CMV:1;2#SF:0| | | | | | |a\r\n"
                                              "EXCL:1#ALL|TMF2#EVEN:10;20#LNO:#ST:2| | | | | | |b\r\n");
        const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("test"), QStringLiteral("6"),
                                      dir.file(QStringLiteral("rand.lsc")), QStringLiteral("--seed"), QStringLiteral("7"),
                                      QStringLiteral("--jobs"), QString::fromLatin1(jobs)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Keeps the printed output and the bytes of the stakes and rating files for comparison.
        made.push_back({r.out, fileBytes(dir.file(QStringLiteral("Zircon_5x69.lsk"))),
                        fileBytes(dir.file(QStringLiteral("Zircon_5x69.lrt")))});
    }
    ASSERT_TRUE(made[0].out.contains(QStringLiteral("=== Проход 6: смещение 1, тираж 30 ===")));
    // The reference must have reached pass 6 and staked more than 12 * 312 bytes, so the
    // comparisons cover real content.
    ASSERT_GT(made[0].stakes.size(), 12 * 312);
    for (size_t i = 1; i < made.size(); ++i) {
        // Every other job count must match the reference byte for byte in output, stakes and
        // rating.
        EXPECT_EQ(made[i].out, made[0].out);
        EXPECT_EQ(made[i].stakes, made[0].stakes);
        EXPECT_EQ(made[i].rating, made[0].rating);
    }
}

// A line that starts from the list as it stands finds the list the window
// would start with (the stored generation settings), as a line that starts
// from the generated list does; a script that never reads it runs without it.
TEST(CliScript, ALineFromTheCurrentListFindsTheGeneratedList)
{
    std::vector<QStringList> stakes;
    // The same line starts once from CURR and once from FULL, each in its own directory.
    for (const char* start : {"CURR:0#ALL", "FULL:0#ALL"}) {
        TempDir dir;
        goldenDataDir(dir);
        dir.write(QStringLiteral("list.lsc"), QByteArray(start) + "|TMF2#EVEN:10#CMV:1#SF:0| | | | | | |a\r\n");
        const CliRun r = runCli(dir, {QStringLiteral("script"), QStringLiteral("run"),
                                      dir.file(QStringLiteral("list.lsc")), QStringLiteral("--seed"), QStringLiteral("3")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The draw and the numbers of each stake (its comment names the start).
        QStringList staked;
        // Run rows have three cells, so exactly two tabs marks a stake row. section(0, 1) keeps
        // the draw and the numbers and drops the comment.
        for (const QString& line : r.out.split(u'\n'))
            if (line.count(u'\t') == 2)
                staked.append(line.section(u'\t', 0, 1));
        stakes.push_back(staked);
    }
    // More than 10 stakes keeps the comparison from being empty, and both starts must stake
    // identical lists.
    EXPECT_GT(stakes[0].size(), 10);
    EXPECT_EQ(stakes[0], stakes[1]);
}

TEST(CliScript, RunAndTestRefuseWhatTheyCannotDo)
{
    TempDir dir;
    goldenDataDir(dir);
    const QString script = testDataPath("scripts/golden-test/script.lsc");
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // Usage errors exit 2 with the matching usage line, while range and file failures exit 1 with
    // their message. On the golden archive a test count of 30 and an offset of 31 are both out of
    // range.
    const Case cases[] = {
        {{QStringLiteral("run")}, 2, "script run FILE.lsc"},
        {{QStringLiteral("test"), QStringLiteral("x"), script}, 2, "script test K FILE.lsc"},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--offset"), QStringLiteral("1")}, 2,
         "script test K FILE.lsc"},
        {{QStringLiteral("run"), script, QStringLiteral("--seed"), QStringLiteral("-")}, 2, "script run FILE.lsc"},
        {{QStringLiteral("test"), QStringLiteral("30"), script}, 1, "Количество тестов должно быть от 1 до 29!"},
        {{QStringLiteral("run"), script, QStringLiteral("--offset"), QStringLiteral("31")}, 1,
         "Смещение 31 выходит за пределы архива тиражей"},
        {{QStringLiteral("run"), dir.file(QStringLiteral("missing.lsc"))}, 1, "Ошибка чтения файла"},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--jobs"), QStringLiteral("-1")}, 2,
         "script test K FILE.lsc"},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--jobs"), QStringLiteral("x")}, 2,
         "script test K FILE.lsc"},
        {{QStringLiteral("test"), QStringLiteral("3"), script, QStringLiteral("--jobs")}, 2, "script test K FILE.lsc"},
        {{QStringLiteral("run"), script, QStringLiteral("--jobs"), QStringLiteral("2")}, 2, "script run FILE.lsc"},
    };
    for (const Case& c : cases) {
        QStringList args{QStringLiteral("script")};
        args += c.args;
        const CliRun r = runCli(dir, args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << args.join(u' ').toStdString() << ": "
                                                                   << r.err.toStdString();
    }
    // After all the refusals, the stakes file is either absent or empty.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Zircon_5x69.lsk")))
                 && QFileInfo(dir.file(QStringLiteral("Zircon_5x69.lsk"))).size() > 0)
        << "nothing was staked";
}

}  // namespace
