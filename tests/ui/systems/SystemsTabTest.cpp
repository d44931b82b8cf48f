// The systems page's parts: the list's columns and icons, the dialog
// "Система" (normalising, the checks in order, read-only mode), the dialog
// "Построить систему", and system play from a local file through the
// multi-stake dialog as the window's command runs it.
#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeZone>

#include <limits>

#include "shell/SystemStakes.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "systems/CoveringDesign.h"
#include "systems/SystemFolder.h"
#include "systems/SystemLines.h"
#include "systems/SystemPlay.h"
#include "ui/main/ActionSet.h"
#include "ui/SampleWindow.h"
#include "ui/systems/SystemsModel.h"
#include "ui/systems/SystemsTab.h"
#include "ui/systems/TFormSystem.h"
#include "ui/systems/TFormWheel.h"

using namespace zircon;

namespace {

// A six-number record with two five-number lines; its id 7 is the key setDownloaded uses below.
SystemRecord sample()
{
    SystemRecord r;
    r.id = 7;
    r.title = QStringLiteral("Шесть");
    r.author = QStringLiteral("Иван");
    r.authorMail = QStringLiteral("ivan@example.com");
    r.description = QStringLiteral("проба");
    r.nums = 6;
    r.block = 3;
    r.csize = 2;
    r.combinations = {QStringLiteral("01 02 03 04 05"), QStringLiteral("02 03 04 05 06")};
    return r;
}

}  // namespace

TEST(SystemsModel, ColumnsOfARowAndOfThePlaceholder)
{
    SystemsModel model;
    SystemRow row;
    row.record = sample();
    row.record.created = QDateTime(QDate(2027, 1, 15), QTime(8, 0), QTimeZone::utc());
    row.downloaded = true;
    SystemRow placeholder;
    placeholder.record.id = -1;
    placeholder.record.title = QStringLiteral("Список систем не доступен!");
    // Row 0 is a downloaded record; row 1 is the placeholder, id -1 with a title only.
    model.setRows({row, placeholder});
    // Row 0's text for each column in turn; nums shows with two digits, so 6 reads as 06, and the
    // downloaded flag shows as the origin.
    const QStringList expected{QStringLiteral("Шесть"), QStringLiteral("Иван"), QStringLiteral("06"), QStringLiteral("3"),
                               QStringLiteral("2"), QStringLiteral("2027-01-15 08:00:00"), QStringLiteral("Загружена"),
                               QStringLiteral("0"), QString(), QStringLiteral("проба"), QString()};
    // The loop reads one expected entry per column, so the list holds exactly kSystemsColumns
    // entries.
    for (int c = 0; c < kSystemsColumns; ++c)
        EXPECT_EQ(model.data(model.index(0, c), Qt::DisplayRole).toString(), expected[c]) << c;
    // Column 0 holds the placeholder's title; every other column is empty, and it has no icon.
    for (int c = 1; c < kSystemsColumns; ++c)
        EXPECT_TRUE(model.data(model.index(1, c), Qt::DisplayRole).toString().isEmpty()) << c;
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).isNull());
    // Clearing the downloaded flag by id empties the origin column of that row.
    model.setDownloaded(7, false);
    EXPECT_EQ(model.data(model.index(0, 6), Qt::DisplayRole).toString(), QString());
}

// The systems on this computer are listed with where they came from, even
// when no catalogue answers: the one built here and one fetched earlier.
TEST(SystemsList, ListsTheLocalSystemsWithoutACatalogue)
{
    test::SampleWindow w;
    ASSERT_TRUE(QDir(w.dir.path()).mkpath(QStringLiteral("Systems")));
    // Two files named as systems and one that is not; only the first two may become local rows.
    w.dir.write(QStringLiteral("Systems/5-08-2_0000.dat"), "01 02 03 04 05\r\n04 05 06 07 08\r\n01 02 06 07 08\r\n");
    w.dir.write(QStringLiteral("Systems/5-06-0_0042.dat"), "01 02 03 04 06\r\n02 03 04 05 06\r\n");
    w.dir.write(QStringLiteral("Systems/notes.dat"), "not a system\r\n");
    // The page is on by default: its list is loaded again.
    if (w->rightPages()->indexOf(w->systemsTab()) < 0)
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("SystemsOn")));
    else
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("SystemsRefresh")));
    ASSERT_GE(w->rightPages()->indexOf(w->systemsTab()), 0);
    const SystemsModel* model = w->systemsTab()->model();
    struct Expected {
        const char* nums;
        const char* count;
        const char* origin;
    };
    // In row order: the six-number file with two lines marked as downloaded, then the eight-number
    // file with three lines marked as built here; column 4 is the line count.
    const Expected expected[] = {{"06", "2", "Загружена"}, {"08", "3", "Построена на компьютере"}};
    std::vector<int> localRows;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->rows()[static_cast<size_t>(r)].local)
            localRows.push_back(r);
    // The file that is not a system is left out.
    ASSERT_EQ(localRows.size(), 2u);
    for (size_t i = 0; i < localRows.size(); ++i) {
        const int r = localRows[i];
        SCOPED_TRACE(r);
        EXPECT_EQ(model->data(model->index(r, 2), Qt::DisplayRole).toString(), QString::fromUtf8(expected[i].nums));
        EXPECT_EQ(model->data(model->index(r, 4), Qt::DisplayRole).toString(), QString::fromUtf8(expected[i].count));
        EXPECT_EQ(model->data(model->index(r, 6), Qt::DisplayRole).toString(), QString::fromUtf8(expected[i].origin));
        EXPECT_FALSE(model->data(model->index(r, 0), Qt::DisplayRole).toString().isEmpty());
    }
    // The built system's title carries its count of numbers.
    EXPECT_TRUE(model->data(model->index(localRows[1], 0), Qt::DisplayRole).toString().contains(QStringLiteral("8")));
}

TEST(TFormSystem, NormalisesChecksInOrderAndShowsOthersReadOnly)
{
    test::FakeHost host;
    SystemRecord r = sample();
    TFormSystem dialog(host, r, false);
    // Mixed separators; index 1 never used: N is the largest index.
    dialog.listEdit()->setPlainText(QStringLiteral("2,3;4 5-6\r\nnot a line\r\n3 4 5 6 7"));
    // Commas, semicolons, spaces and dashes all split numbers, the line without numbers is
    // dropped, and each kept line is written with two-digit numbers and \n between lines.
    dialog.normaliseList();
    EXPECT_EQ(dialog.listEdit()->toPlainText(), QStringLiteral("02 03 04 05 06\n03 04 05 06 07"));
    EXPECT_EQ(dialog.numsEdit()->text(), QStringLiteral("7"));
    EXPECT_TRUE(dialog.tryAccept());
    EXPECT_EQ(dialog.record().nums, 7);
    EXPECT_EQ(dialog.record().csize, 2);

    // A title of one space counts as empty: accepting fails with the host's message.
    dialog.titleEdit()->setText(QStringLiteral(" "));
    EXPECT_FALSE(dialog.tryAccept());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, QStringLiteral("Название системы должно быть указано обязательно!"));

    // Opened read-only: the edits cannot be changed and no OK button is visible.
    TFormSystem other(host, r, true);
    EXPECT_TRUE(other.listEdit()->isReadOnly());
    EXPECT_TRUE(other.titleEdit()->isReadOnly());
    const QList<QPushButton*> buttons = other.findChildren<QPushButton*>();
    const bool okShown = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
        return b->text().contains(QStringLiteral("OK")) && !b->isHidden();
    });
    EXPECT_FALSE(okShown);
}

TEST(TFormWheel, BuildsSavesAndShowsSizeAndBound)
{
    test::TempDir dir;
    test::FakeHost host;
    Workspace ws(dir.path(), host);
    // Opened for 8 numbers; the guarantee is set to 2 and the seconds field to 1.
    TFormWheel dialog(ws, 8);
    EXPECT_EQ(dialog.numbersEdit()->value(), 8);
    dialog.guaranteeEdit()->setValue(2);
    dialog.secondsEdit()->setValue(1);
    bool saved = false;
    dialog.setSavedHook([&] { saved = true; });
    // build() saves the wheel, fires the saved hook and reports Schönheim's lower bound: for 8
    // numbers, blocks of 5, guarantee 2 it is ceil(8/5 · ceil(7/4)) = ceil(1.6 · 2) = 4.
    ASSERT_TRUE(dialog.build());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(dialog.resultLabel()->text().contains(QStringLiteral("нижняя граница Шёнхайма: 4")))
        << dialog.resultLabel()->text().toStdString();
    // The saved file is parsed back and checked to cover 8 numbers with guarantee 2.
    const QByteArray file = dir.read(QStringLiteral("Systems/5-08-2_0000.dat"));
    std::vector<WheelBlock> blocks;
    for (const auto& line : parseSystemLines(file))
        blocks.push_back(line);
    EXPECT_TRUE(wheelCovers(8, 2, blocks));
}

TEST(SystemPlay, FromALocalFileAsTheWindowsCommandDoes)
{
    test::TempDir dir;
    test::FakeHost host;
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.openStakesFile());
    CombList& list = ws.combs().workbench().list();
    ASSERT_TRUE(list.reserve(16));
    list.clear();
    // Two combinations over six distinct numbers, 3, 17, 40, 41, 55 and 60, so system play needs a
    // system for six numbers.
    for (const TComb& c : {TComb{{3, 17, 40, 41, 55}}, TComb{{17, 40, 41, 55, 60}}})
        list.append(c);
    // Without a system for six numbers: the error box with the way to get one.
    EXPECT_FALSE(prepareSystemStakes(ws, SystemPlayMode::WholeSystem));
    ASSERT_FALSE(host.messages.empty());
    EXPECT_TRUE(host.messages.back().text.startsWith(QStringLiteral("Система для 6 чисел не найдена")))
        << host.messages.back().text.toStdString();

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Systems")));
    // A six-number system of two lines; the plan's comment names this file without its extension.
    dir.write(QStringLiteral("Systems/5-06-0_0001.dat"), "01 02 03 04 06\r\n02 03 04 05 06\r\n");
    const std::optional<SystemStakePlan> plan = prepareSystemStakes(ws, SystemPlayMode::WholeSystem);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->entry.comment, QStringLiteral("Системная игра для 6 чисел [вся система]: 5-06-0_0001"));
    // The plan is aimed at the stakes file's next draw number.
    EXPECT_EQ(plan->entry.drawNumber, ws.stakes().nextDrawNumber());
    MultiStakeEntry entry = plan->entry;
    // Two draws: made counts combinations, each staked on every draw, so two made give four stake
    // records.
    entry.draws = 2;
    const SystemStakesMade made = makeSystemStakes(ws, *plan, entry);
    EXPECT_TRUE(made.ok);
    EXPECT_EQ(made.made, 2);
    // Two combinations on two draws each, separators between the draws.
    int stakes = 0;
    for (int i = 0; i < ws.stakes().count(); ++i) {
        const StakeRecord r = ws.stakes().record(i);
        if (r.isSeparator())
            continue;
        ++stakes;
        EXPECT_EQ(static_cast<int>(r.kind), static_cast<int>(StakeKind::System));
        EXPECT_EQ(r.listSize, 2);
        EXPECT_EQ(r.comment(), plan->entry.comment);
    }
    EXPECT_EQ(stakes, 4);

    // A draw number past the largest refuses the stake: nothing silently,
    // the message says how many of how many were made.
    entry.drawNumber = std::numeric_limits<int32_t>::max();
    const SystemStakesMade refused = makeSystemStakes(ws, *plan, entry);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.made, 0);
    EXPECT_TRUE(host.messages.back().text.contains(QStringLiteral("Сделано ставок: 0 из 2")))
        << host.messages.back().text.toStdString();

    // A stake that cannot be made halfway: the one before it is kept.
    SystemStakePlan broken = *plan;
    // The second combination repeats 1, so it cannot be staked; the first stays and exactly one
    // record is added.
    broken.combs = {TComb{{1, 2, 3, 4, 5}}, TComb{{1, 1, 2, 3, 4}}, TComb{{6, 7, 8, 9, 10}}};
    entry = plan->entry;
    const int before = ws.stakes().count();
    const SystemStakesMade half = makeSystemStakes(ws, broken, entry);
    EXPECT_FALSE(half.ok);
    EXPECT_EQ(half.made, 1);
    EXPECT_EQ(half.total, 3);
    EXPECT_TRUE(host.messages.back().text.contains(QStringLiteral("Сделано ставок: 1 из 3")));
    ASSERT_EQ(ws.stakes().count(), before + 1);
    EXPECT_EQ(ws.stakes().record(before).numbers.count, 5);
}
