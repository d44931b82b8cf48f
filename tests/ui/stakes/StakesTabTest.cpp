/*
 * Tests the stakes feature from three sides: StakesModel over a workspace's stakes file,
 * validation in the TFormStake entry dialog, and the main window's path from a double-clicked
 * combination through the stake dialog to the stakes page, the status panel and the stake
 * commands. Dialogs are answered by setDialogRunner lambdas, and messages are recorded by a
 * FakeHost or by the window host's answerer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>

#include "core/NumberText.h"
#include "core/Shema.h"
#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "support/FakeHost.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsTab.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/main/QtHost.h"
#include "ui/stakes/StakesModel.h"
#include "ui/stakes/StakesTab.h"
#include "ui/main/TFormMain.h"
#include "ui/stakes/TFormMulti.h"
#include "ui/stakes/TFormStake.h"

namespace zircon {
namespace {

// Builds a combination from five numbers, with every other TComb field left at its default.
TComb comb(std::array<uint8_t, 5> n)
{
    TComb c;
    c.n = n;
    return c;
}

// An open, empty stakes file shows one empty row. A manual stake added with a count of 2 gives
// three rows (stake, separator, stake), with the numbers shown ascending and the manual kind
// tinted. refresh returns true only when the row count changes.
TEST(StakesModel, ShowsOneEmptyRowThenEveryRecordWithItsColour)
{
    test::TempDir dir;
    test::FakeHost host;
    Workspace ws(dir.path(), host);
    ASSERT_TRUE(ws.openStakesFile());
    StakesModel model(ws.stakes());
    model.refresh();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Профит"));

    const TComb c = comb({5, 4, 3, 2, 1});
    // The numbers are given in descending order; the model must show them as "1;2;3;4;5".
    ASSERT_TRUE(ws.stakes().addManual(ws.stakes().prepareManual(&c), 2));
    EXPECT_TRUE(model.refresh());
    ASSERT_EQ(model.rowCount(), 3);  // stake, separator, stake
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("1;2;3;4;5"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Вручную"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xEA, 0xFF, 0xEA));
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid()) << "separator: window colour";
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toInt(), 2);
    EXPECT_EQ(model.data(model.index(0, 7), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(model.refresh()) << "same count: a repaint only";
}

// Four entries go through one dialog in turn: a repeated number, a list containing 70, a valid set
// with no comment, and the same set with a comment. The first three produce messages 0 to 2. The
// accepted entry keeps its sum 1+2+3+4+5=15 and its sorted numbers, and drawNumber and listSize
// pass through from setStake unchanged.
TEST(TFormStake, RefusesBadEntriesAndStoresTheNumbersAscending)
{
    test::FakeHost host;
    TFormStake dialog(host);
    StakeRecord prepared;
    prepared.kind = StakeKind::Manual;
    prepared.drawNumber = 1200;
    prepared.listSize = 7;
    dialog.setStake(prepared, 1);
    struct Case {
        const char* numbers;
        const char* comment;
        bool ok;
    } cases[] = {{"5;5;10;20;30", "x", false}, {"1,2,3,4,70", "x", false}, {"3; 1 ;2;5;4", "", false},
                 {"3; 1 ;2;5;4", "x", true}};
    for (const Case& c : cases) {
        dialog.stakeDataEdit()->setText(QString::fromUtf8(c.numbers));
        dialog.commentEdit()->setText(QString::fromUtf8(c.comment));
        EXPECT_EQ(dialog.tryAccept(), c.ok) << c.numbers;
    }
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Введена некорректная комбинация!"));
    EXPECT_EQ(host.messages[2].text, QStringLiteral("Необходимо ввести комментарий!"));
    EXPECT_EQ(dialog.stakeSumEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(ShemaText(dialog.stake().numbers, QStringLiteral(" ")), QStringLiteral("1 2 3 4 5"));
    EXPECT_EQ(dialog.stake().drawNumber, 1200);
    EXPECT_EQ(dialog.stake().listSize, 7);
}

// The main window stakes a double-clicked combination through the stake
// dialog, shows it on the "Ставки" page and in panel 4, and the commands
// follow the file's state.
TEST(StakesMainWindow, DoubleClickStakesTheRowAndAddAllStakesTheList)
{
    test::TempDir dir;
    test::keepStartOffline(dir);
    dir.copyArchive();
    TFormMain::StartOptions options;
    options.dataDir = dir.path();
    TFormMain w(options);
    std::vector<QString> shown;
    // Records every message and answers yes to any question.
    w.host().setAnswerer([&](MessageKind, const QString& t, bool) {
        shown.push_back(t);
        return true;
    });
    w.runStartupNow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.workspace().stakes().isOpen());
    EXPECT_EQ(w.host().statusText(kStakesPanel), QStringLiteral("Ставок: 0"));
    ASSERT_NE(w.stakesTab(), nullptr);
    EXPECT_EQ(w.rightPages()->tabText(w.rightPages()->indexOf(w.stakesTab())), QStringLiteral("Ставки"));
    EXPECT_FALSE(w.actions().enabledNow(QStringLiteral("StakeClear")));
    EXPECT_TRUE(w.actions().enabledNow(QStringLiteral("StakeAdd")));

    // A small list instead of the full set.
    CombList& list = w.workspace().combs().workbench().list();
    list.clear();
    list.append(comb({1, 2, 3, 4, 5}));
    list.append(comb({7, 8, 9, 10, 11}));
    // Refreshed so that row 1 of the list view's model is the second combination.
    w.combsTab()->refreshList();

    int dialogs = 0;
    setDialogRunner([&](QDialog& d) {
        ++dialogs;
        if (auto* stake = qobject_cast<TFormStake*>(&d)) {
            EXPECT_EQ(stake->stakeDataEdit()->text(), QStringLiteral("7;8;9;10;11"));
            // A draws count of 2 makes the stake produce two records, which the model shows with a
            // separator between them.
            stake->drawsCountEdit()->setValue(2);
            return stake->tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        if (auto* multi = qobject_cast<TFormMulti*>(&d)) {
            EXPECT_EQ(multi->commentEdit()->text(), QStringLiteral("Ставка \"вручную\""));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    const QModelIndex row1 = w.combsTab()->list()->model()->index(1, 0);
    emit w.combsTab()->list()->doubleClicked(row1);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    // count() includes the separator row, while the status panel reports only the 2 stakes.
    EXPECT_EQ(w.workspace().stakes().count(), 3);
    EXPECT_EQ(w.stakesTab()->model()->rowCount(), 3);
    EXPECT_EQ(w.host().statusText(kStakesPanel), QStringLiteral("Ставок: 2")) << "the separator is no stake";

    // Add-all shows only TFormMulti, so dialogs rises to 2, and it adds one record per combination
    // in the two-item list.
    ASSERT_TRUE(w.actions().trigger(QStringLiteral("StakeAddAll")));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(w.workspace().stakes().count(), 5);
    // Row 4, the last row, holds the second combination.
    EXPECT_EQ(w.stakesTab()->model()->data(w.stakesTab()->model()->index(4, 2), Qt::DisplayRole).toString(),
              QStringLiteral("7;8;9;10;11"));
    EXPECT_TRUE(w.actions().enabledNow(QStringLiteral("StakeClear")));
    ASSERT_TRUE(w.actions().trigger(QStringLiteral("StakeClear")));
    EXPECT_EQ(w.workspace().stakes().count(), 0);
    EXPECT_EQ(w.stakesTab()->model()->rowCount(), 1);
    // This test has no fixture, so it resets the runner itself.
    setDialogRunner({});
}

}  // namespace
}  // namespace zircon
