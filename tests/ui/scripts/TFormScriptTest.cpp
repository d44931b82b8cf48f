/*
 * Tests the script-line editor TFormScript: loading a stored line into its widgets and writing it
 * back, refusing field texts that would break the line, opening TFormFilter from each of the seven
 * filter slots, and composing a new line through the ScriptAdd command. A stored line is an
 * options part, then seven '|'-separated filter fields, then a comment. Dialogs are answered by
 * setDialogRunner lambdas, which TearDown clears, and messages go to a FakeHost.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include "scripts/LineOptions.h"
#include "shell/StatisticsView.h"
#include "shell/WorkingScript.h"
#include "shell/Workspace.h"
#include "stats/TStatList.h"
#include "support/FakeHost.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/SampleWindow.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/scripts/TFormFilter.h"
#include "ui/scripts/TFormScript.h"

namespace zircon {
namespace {

// Seven blank filter fields and an empty comment: each blank filter is written as one space
// between bars, and nothing follows the last bar.
const QString kSevenEmpty = QStringLiteral("| | | | | | | |");

class TFormScriptTest : public ::testing::Test {
protected:
    void TearDown() override { setDialogRunner({}); }

    const StatisticsView& view() { return w->statisticsTab()->view(); }
    const TStatList& list() { return w->workspace().statList(); }
    // Method code of the given chooser entry, in the form filter texts store it; at() throws if
    // the entry is out of range.
    QString code(int entry) { return list().ItemCode(view().statEntries().at(size_t(entry)).methodIndex); }

    test::SampleWindow w;
    test::FakeHost host;
};

// Each stored line is loaded, accepted and written again, and the output must match the canonical
// form. "CURR#RAND" gains ":0" after its start option, while the other two lines come back
// unchanged, including a filter in the first and seventh slots and a trailing note.
TEST_F(TFormScriptTest, LinesReadBackThroughTheEditor)
{
    const QString filter = QStringLiteral("TSF1#%1:100#LNO:#SF:1").arg(code(0));
    struct Case {
        QString stored;
        QString written;
    };
    const Case cases[] = {
        {QStringLiteral("EXCL:3#SKIP#NEX") + kSevenEmpty, QStringLiteral("EXCL:3#SKIP#NEX") + kSevenEmpty},
        {QStringLiteral("CURR#RAND") + kSevenEmpty, QStringLiteral("CURR:0#RAND") + kSevenEmpty},
        {QStringLiteral("FULL:0#ALL#CLR|") + filter + QStringLiteral("| | | | | |") + filter + QStringLiteral("|note"),
         QStringLiteral("FULL:0#ALL#CLR|") + filter + QStringLiteral("| | | | | |") + filter + QStringLiteral("|note")},
    };
    for (const Case& c : cases) {
        TFormScript dialog(host, view(), list());
        dialog.loadLine(c.stored);
        ASSERT_TRUE(dialog.tryAccept()) << c.stored.toStdString();
        EXPECT_EQ(dialog.line(), c.written) << c.stored.toStdString();
    }

    // Checks the widgets one line sets: "EXCL:3" gives start row 1 with 3 draws, "SKIP" gives
    // stake-mode row 7, and "NEX" ticks newOnly while the clear box stays off.
    TFormScript dialog(host, view(), list());
    dialog.loadLine(QStringLiteral("EXCL:3#SKIP#NEX") + kSevenEmpty);
    EXPECT_EQ(dialog.startChooser()->currentIndex(), 1);
    EXPECT_EQ(dialog.drawsEdit()->value(), 3);
    EXPECT_EQ(dialog.stakeModeChooser()->currentIndex(), 7);
    EXPECT_EQ(dialog.stakeModeChooser()->currentText(), stakeModeEditorText(StakeSkip));
    EXPECT_FALSE(dialog.clearBox()->isChecked());
    EXPECT_TRUE(dialog.newOnlyBox()->isChecked());
    EXPECT_TRUE(host.messages.empty());
}

// An empty line keeps the draws default, so setDrawsDefault has to come before loadLine. The
// second dialog reads the seventh filter "x" and the comment by position. It then clears every
// field, and the written line must keep seven blank filters instead of dropping the separators.
TEST_F(TFormScriptTest, AnEmptyLineKeepsTheDrawsDefaultAndClearedFieldsGiveSevenBlankFilters)
{
    TFormScript dialog(host, view(), list());
    dialog.setDrawsDefault(12);
    dialog.loadLine(QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Элемент сценария"));
    EXPECT_EQ(dialog.drawsEdit()->value(), 12);
    EXPECT_EQ(dialog.startChooser()->currentIndex(), 0);
    EXPECT_EQ(dialog.stakeModeChooser()->count(), kStakeModeCount);
    ASSERT_TRUE(dialog.tryAccept());
    EXPECT_EQ(dialog.line(), QStringLiteral("FULL:12#RAND") + kSevenEmpty);

    TFormScript full(host, view(), list());
    full.loadLine(QStringLiteral("EXCL:2#LAST|") + QStringLiteral("TSF1#%1:10#LNO:#SF:1").arg(code(1))
                  + QStringLiteral("| | | | | |x|comment"));
    EXPECT_EQ(full.commentEdit()->text(), QStringLiteral("comment"));
    EXPECT_EQ(full.filterEdit(7)->text(), QStringLiteral("x"));
    for (int n = 1; n <= 7; ++n)
        full.filterEdit(n)->clear();
    full.commentEdit()->clear();
    ASSERT_TRUE(full.tryAccept());
    EXPECT_EQ(full.line(), QStringLiteral("EXCL:2#LAST") + kSevenEmpty);
}

// A filter or comment containing '|', '\n' or '\r' would split the line, so it is refused. The
// single error names the field by its label, focus moves to that edit, and line() stays empty
// because nothing was written.
TEST_F(TFormScriptTest, TextsThatBreakTheLineAreRefusedOnTheirField)
{
    struct Case {
        int filter;  // 0: the comment
        QString text;
        const char* field;
    };
    const Case cases[] = {
        {1, QStringLiteral("a|b"), "Фильтр 1"},
        {4, QStringLiteral("a\nb"), "Фильтр 4"},
        {7, QStringLiteral("a\rb"), "Фильтр 7"},
        {0, QStringLiteral("one|two"), "Комментарии"},
    };
    for (const Case& c : cases) {
        test::FakeHost h;
        TFormScript dialog(h, view(), list());
        dialog.show();
        QLineEdit* edit = c.filter ? dialog.filterEdit(c.filter) : dialog.commentEdit();
        edit->setText(c.text);
        EXPECT_FALSE(dialog.tryAccept()) << c.field;
        ASSERT_EQ(h.messages.size(), 1u) << c.field;
        EXPECT_EQ(h.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(h.messages[0].text, QStringLiteral("Поле \"%1\" не может содержать символ \"|\" или перевод строки!")
                                          .arg(QString::fromUtf8(c.field)));
        EXPECT_EQ(dialog.focusWidget(), edit) << c.field;
        EXPECT_TRUE(dialog.line().isEmpty());
    }
}

// For each slot n, the seven edits hold a rotation of a valid filter, an empty text and a second
// filter. Opening slot n must show that slot's parsed item. Cancelling must leave the slot
// unchanged, and accepting with lengths "77" must rewrite only slot n, in canonical FilterItemText
// form.
TEST_F(TFormScriptTest, EachFilterOpensTheFilterDialogOnItsOwnText)
{
    const QString texts[] = {QStringLiteral("TSF1#%1:100#LNO:#SF:1").arg(code(0)), QString(),
                             QStringLiteral("BMD3#%1:50#WMV:10#ST:3").arg(code(3))};
    for (int n = 1; n <= 7; ++n) {
        TFormScript dialog(host, view(), list());
        for (int k = 1; k <= 7; ++k)
            dialog.filterEdit(k)->setText(texts[size_t(k % 3)]);
        const QString before = dialog.filterEdit(n)->text();
        const TFilterItem shown = ParseFilterItem(before, list());
        int opened = 0;
        bool accept = false;
        setDialogRunner([&](QDialog& d) {
            auto& filter = dynamic_cast<TFormFilter&>(d);
            ++opened;
            // An empty slot parses as inactive, so the dialog's contents are not compared for it.
            if (shown.active) {
                EXPECT_EQ(FilterItemText(filter.item(), list()), FilterItemText(shown, list())) << n;
            }
            filter.lengthsEdit()->setText(QStringLiteral("77"));
            // Accepts only after the flag is raised and validation passes, so the first open ends
            // as a cancel.
            return accept && filter.tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // Cancel: nothing changes; the button and a double click both open it.
        dialog.filterButton(n)->click();
        EXPECT_EQ(dialog.filterEdit(n)->text(), before) << n;
        accept = true;
        // A left-button double click at a point inside the edit, sent straight to the edit widget.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.filterEdit(n), &dbl);
        // One open from the button and one from the double click.
        EXPECT_EQ(opened, 2) << n;
        const TFilterItem written = ParseFilterItem(dialog.filterEdit(n)->text(), list());
        EXPECT_EQ(written.windowLengths, QStringLiteral("77")) << n;
        EXPECT_EQ(dialog.filterEdit(n)->text(), FilterItemText(written, list())) << "canonical: " << n;
        for (int k = 1; k <= 7; ++k) {
            if (k != n) {
                EXPECT_EQ(dialog.filterEdit(k)->text(), texts[size_t(k % 3)]) << n << " " << k;
            }
        }
    }
}

// A step composed from scratch through both dialogs lands in the script.
TEST_F(TFormScriptTest, ScriptAddComposesALineWithTwoFiltersFromTheDialogs)
{
    // The line count before the command, so the new line is expected at index lines.
    const int lines = w->workspace().script().script().count();
    int filterDialogs = 0;
    // One runner serves every dialog. It counts the filter dialogs: the first gets entry 1,
    // lengths "100" and mode row 1, and the second gets entry 2, "10-20;10" and mode row 0. Any
    // other dialog is treated as the line editor.
    setDialogRunner([&](QDialog& d) {
        if (auto* filter = dynamic_cast<TFormFilter*>(&d)) {
            ++filterDialogs;
            filter->typeChooser()->setCurrentIndex(filterDialogs);
            filter->lengthsEdit()->setText(filterDialogs == 1 ? QStringLiteral("100") : QStringLiteral("10-20;10"));
            filter->modeChooser()->setCurrentIndex(filterDialogs == 1 ? 1 : 0);
            return filter->tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        auto& editor = dynamic_cast<TFormScript&>(d);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Создание новой строки"));
        editor.stakeModeChooser()->setCurrentIndex(StakeAll);
        // Each click opens a nested filter dialog through the same runner while the editor's
        // runner call is still running.
        editor.filterButton(1)->click();
        editor.filterButton(2)->click();
        editor.commentEdit()->setText(QStringLiteral("два фильтра"));
        return editor.tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("ScriptAdd")));
    ASSERT_EQ(w->workspace().script().script().count(), lines + 1);
    const ScriptLineFields fields = readScriptLine(w->workspace().script().script().line(lines));
    // No start choice is made, so the start stays FULL with 0 draws; StakeAll appears as "ALL".
    EXPECT_EQ(fields.options, QStringLiteral("FULL:0#ALL"));
    const TFilterItem first = ParseFilterItem(fields.filters[0], list());
    const TFilterItem second = ParseFilterItem(fields.filters[1], list());
    EXPECT_EQ(first.method, view().statEntries()[1].methodIndex);
    // Mode row 1 in the first dialog gives keep true, and row 0 in the second gives keep false.
    EXPECT_TRUE(first.keep);
    EXPECT_EQ(second.method, view().statEntries()[2].methodIndex);
    EXPECT_EQ(second.windowLengths, QStringLiteral("10-20;10"));
    EXPECT_FALSE(second.keep);
    // Only two filters were filled, so the third slot reads back empty.
    EXPECT_TRUE(fields.filters[2].isEmpty());
    EXPECT_EQ(fields.comment, QStringLiteral("два фильтра"));
}

}  // namespace
}  // namespace zircon
