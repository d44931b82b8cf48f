/*
 * Tests the filter-item dialog TFormFilter against a sample window's statistics view and stat
 * list, with a FakeHost collecting the messages the dialog raises. Each test either builds the
 * dialog directly, sets its widgets and calls tryAccept, or goes through EditFilterItem with a
 * runner from setDialogRunner that decides the dialog's result instead of a user. The cases cover
 * the defaults for an empty item, the order of the validation checks and the field each one
 * focuses, how the weight box is enabled, key filtering on list fields, a write-and-read round
 * trip, and cancelling.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include "shell/StatisticsView.h"
#include "shell/Workspace.h"
#include "stats/SelectionModes.h"
#include "stats/StatTable.h"
#include "stats/TStatList.h"
#include "support/FakeHost.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/SampleWindow.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/scripts/TFormFilter.h"

namespace zircon {
namespace {

class TFormFilterTest : public ::testing::Test {
protected:
    // Clears the dialog runner after each test so that a runner set by one test cannot answer
    // dialogs opened in a later one.
    void TearDown() override { setDialogRunner({}); }

    const StatisticsView& view() { return w->statisticsTab()->view(); }
    const TStatList& list() { return w->workspace().statList(); }
    // The first chooser entry whose method does (or does not) allow value lists.
    int entryWithValueLists(bool allowed)
    {
        const auto& entries = view().statEntries();
        // Walks the chooser entries in order and maps each one through methodIndex to its
        // stat-list item. It returns the first row whose valueListSelectable flag equals allowed,
        // or -1 when no row matches, which callers reject with ASSERT_GE.
        for (size_t i = 0; i < entries.size(); ++i)
            if (list().Items(entries[i].methodIndex).StatClass->valueListSelectable == allowed)
                return static_cast<int>(i);
        return -1;
    }

    test::SampleWindow w;
    // Collects the messages the dialogs report; tests that need a separate record for each case
    // create their own FakeHost instead.
    test::FakeHost host;
};

// An empty TFilterItem leaves every widget at its default: the type chooser follows the statistics
// view's current entry, the lengths field takes the tab's window length, and the stop value spans
// 1 to INT_MAX. The second half runs EditFilterItem, so the item is filled only after validation
// passes.
TEST_F(TFormFilterTest, AnEmptyItemKeepsTheDefaultsAndOkGivesAnActiveItem)
{
    // Set before the dialog is built, so the lengths field is expected to show "250" as its
    // default text.
    w->statisticsTab()->setWindowLength(250);
    TFormFilter dialog(host, view(), list());
    dialog.setItem(TFilterItem{});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Фильтр"));
    ASSERT_EQ(dialog.typeChooser()->count(), static_cast<int>(view().statEntries().size()));
    EXPECT_EQ(dialog.typeChooser()->currentIndex(), view().statIndex()) << "preselected like the statistics chooser";
    EXPECT_EQ(dialog.lengthsEdit()->text(), QStringLiteral("250"));
    EXPECT_EQ(dialog.sortChooser()->count(), StatTable::kColumnCount);
    EXPECT_EQ(dialog.sortChooser()->currentText(), QStringLiteral("Количество"));
    EXPECT_EQ(dialog.directionChooser()->currentText(), QStringLiteral("Сверху-вниз"));
    EXPECT_EQ(dialog.modeChooser()->currentText(), QStringLiteral("Удалить выделенные"));
    EXPECT_EQ(dialog.conditionChooser()->count(), kSelectionModeCount);
    EXPECT_EQ(dialog.conditionChooser()->currentIndex(), 0);
    EXPECT_EQ(dialog.stopChooser()->count(), kStopModeCount);
    EXPECT_EQ(dialog.stopValueEdit()->value(), 1);
    EXPECT_EQ(dialog.stopValueEdit()->minimum(), 1);
    // 2147483647 is INT_MAX, the largest value a QSpinBox can hold.
    EXPECT_EQ(dialog.stopValueEdit()->maximum(), 2147483647);
    EXPECT_EQ(dialog.countCoefEdit()->value(), list().Config.Weights.CountCoef);
    EXPECT_EQ(dialog.deviationCoefEdit()->value(), list().Config.Weights.DeviationCoef);
    EXPECT_EQ(dialog.depthCoefEdit()->decimals(), 3);

    TFilterItem item;
    // Returns Accepted only when tryAccept validates; accepting without calling it would bypass
    // the checks the dialog runs.
    setDialogRunner([](QDialog& d) {
        return dynamic_cast<TFormFilter&>(d).tryAccept() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    ASSERT_TRUE(EditFilterItem(item, host, view(), list()));
    EXPECT_TRUE(item.active);
    // The stored method is the stat-list index behind the preselected chooser row, not the row
    // number itself.
    EXPECT_EQ(item.method, view().statEntries().at(size_t(view().statIndex())).methodIndex);
    EXPECT_EQ(item.windowLengths, QStringLiteral("250"));
    EXPECT_EQ(item.sortColumn, 1);
    EXPECT_EQ(item.stopValue, 1);
    // No message means the default item passed every check.
    EXPECT_TRUE(host.messages.empty());
}

// Each case fills a fresh dialog and calls tryAccept. A failure must produce exactly one error
// that starts with the expected text, move focus to the faulty field and leave the dialog open.
// The last three rows contain several faults at once, which fixes the order: lengths, then
// condition, then condition value, then the stop rule.
TEST_F(TFormFilterTest, ChecksRunInTheirOrderAndFocusTheFieldAtFault)
{
    // The cases need one entry whose method allows value lists and one whose method does not; if
    // the sample data lacks either, the test stops here.
    const int listed = entryWithValueLists(true);
    const int unlisted = entryWithValueLists(false);
    ASSERT_GE(listed, 0);
    ASSERT_GE(unlisted, 0);
    const QString badRange = QStringLiteral("Введен некорректный диапазон значений!");
    const QString noLists = QStringLiteral("Для данного вида статистики не доступен режим выделения по списку значений!");
    const QString multiStop = QStringLiteral(
        "В режиме мультивыделения остановка сценария по количеству комбинаций или чисел не может быть "
        "выполнена!\rВыберите другой способ останова.");
    // Indexes the expected-widget array built for each case; None marks accepted cases and is
    // never used as an index.
    enum Focus { Lengths, Condition, Value, Stop, None };
    struct Case {
        const char* lengths;
        int entry;
        int condition;
        const char* value;
        bool multi;
        int stop;
        QString message;  // how the message starts; empty: accepted
        Focus focus;
    };
    // "10-20;5" shows that ranges and semicolons are legal lengths. With condition 31 and an empty
    // value, the value check fires only for an entry that allows lists; otherwise the list check
    // comes first.
    const Case cases[] = {
        {"0", listed, 0, "", false, 0, badRange, Lengths},
        {",", listed, 0, "", false, 0, badRange, Lengths},
        {"", listed, 0, "", false, 0, badRange, Lengths},
        {"-5", listed, 0, "", false, 0, badRange, Lengths},     // a length below 1 anywhere in the list
        {"0,100", listed, 0, "", false, 0, badRange, Lengths},
        {"10-20;5", listed, 0, "", false, 0, {}, None},
        {"100", listed, 0, "", true, 0, {}, None},
        {"100", unlisted, 31, "", false, 0, noLists, Condition},  // before the empty value is looked at
        {"100", listed, 31, "", false, 0, badRange, Value},
        {"100", listed, 31, "3,5", false, 0, {}, None},
        {"100", listed, 5, ",", false, 0, badRange, Value},
        {"100", listed, 5, "2", true, 1, multiStop, Stop},
        {"100", listed, 5, "2", false, 1, {}, None},
        {"0", unlisted, 31, "", true, 1, badRange, Lengths},    // the lengths first
        {"100", unlisted, 31, "1", true, 1, noLists, Condition}, // then the condition
        {"100", listed, 5, "", true, 1, badRange, Value},        // then the value, before the stop rule
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so messages from earlier cases are not counted.
        test::FakeHost h;
        TFormFilter dialog(h, view(), list());
        // Shown so that the focus set during tryAccept can be read back through focusWidget.
        dialog.show();
        dialog.typeChooser()->setCurrentIndex(c.entry);
        dialog.lengthsEdit()->setText(QString::fromLatin1(c.lengths));
        dialog.conditionChooser()->setCurrentIndex(c.condition);
        dialog.conditionValueEdit()->setText(QString::fromLatin1(c.value));
        dialog.multiSelectBox()->setChecked(c.multi);
        dialog.stopChooser()->setCurrentIndex(c.stop);
        const bool ok = dialog.tryAccept();
        const std::string what = std::string(c.lengths) + " / " + std::to_string(c.condition) + " / " + c.value;
        EXPECT_EQ(ok, c.message.isEmpty()) << what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(h.messages.empty()) << what;
            continue;
        }
        ASSERT_EQ(h.messages.size(), 1u) << what;
        EXPECT_EQ(h.messages[0].kind, MessageKind::Error) << what;
        // Only the start of the text is compared, because messages can continue past it; for
        // example, a bad length is named inside the message.
        EXPECT_TRUE(h.messages[0].text.startsWith(c.message)) << what << ": " << h.messages[0].text.toStdString();
        // Ordered like the Focus enum, so expected[c.focus] selects the widget for the case.
        QWidget* expected[] = {dialog.lengthsEdit(), dialog.conditionChooser(), dialog.conditionValueEdit(),
                               dialog.stopChooser()};
        EXPECT_EQ(dialog.focusWidget(), expected[c.focus]) << what;
        EXPECT_TRUE(dialog.isVisible()) << "stays open: " << what;
    }
}

TEST_F(TFormFilterTest, ABadLengthIsNamedInTheMessage)
{
    // Each list holds one bad length at a different position: "-5" alone, 0 first in "0,100" and 0
    // last in "7,0". The message must name that value wherever it sits.
    for (const char* text : {"-5", "0,100", "7,0"}) {
        test::FakeHost h;
        TFormFilter dialog(h, view(), list());
        dialog.lengthsEdit()->setText(QString::fromLatin1(text));
        ASSERT_FALSE(dialog.tryAccept()) << text;
        ASSERT_EQ(h.messages.size(), 1u);
        // Expects -5 when the text has a minus sign and 0 otherwise.
        const QString bad = QString::fromLatin1(text).contains(u'-') ? QStringLiteral("-5") : QStringLiteral("0");
        // The trailing space pins the whole token, so "0" cannot match the start of a longer
        // number.
        EXPECT_TRUE(h.messages[0].text.contains(QStringLiteral("Количество тиражей ") + bad + u' '))
            << h.messages[0].text.toStdString();
    }
}

// Walks every condition with the weight box unticked and then ticked. The box itself is enabled
// only for conditions 19 to 21. The three coefficient edits and the percents and absolute-values
// boxes are enabled only when the box is both enabled and ticked.
TEST_F(TFormFilterTest, TheWeightBoxServesTheWeightConditionsOnly)
{
    TFormFilter dialog(host, view(), list());
    for (int condition = 0; condition < kSelectionModeCount; ++condition) {
        for (bool ticked : {false, true}) {
            dialog.conditionChooser()->setCurrentIndex(condition);
            // The box is ticked after the condition changes, so the fields' state has to follow
            // the tick as well as the condition.
            dialog.weightsBox()->setChecked(ticked);
            const bool weighted = condition >= 19 && condition <= 21;
            EXPECT_EQ(dialog.weightsBox()->isEnabled(), weighted) << condition;
            for (QWidget* field : std::initializer_list<QWidget*>{dialog.countCoefEdit(), dialog.deviationCoefEdit(),
                                                                  dialog.depthCoefEdit(), dialog.percentsBox(),
                                                                  dialog.absValuesBox()})
                EXPECT_EQ(field->isEnabled(), weighted && ticked) << condition << " " << ticked;
        }
    }
}

// Characters are typed one key at a time. Of "1a0-2 0;x5,.7", only digits, '-', ';' and ','
// remain, giving "10-20;5,7". A backspace must still delete a character afterwards.
TEST_F(TFormFilterTest, ListFieldsTakeOnlyDigitsAndListSigns)
{
    TFormFilter dialog(host, view(), list());
    for (QLineEdit* edit : {dialog.lengthsEdit(), dialog.conditionValueEdit()}) {
        edit->clear();
        edit->setFocus();
        for (QChar ch : QStringLiteral("1a0-2 0;x5,.7")) {
            // Key code 0 with the character as event text, so the field has to judge the typed
            // text rather than a key code.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(edit, &press);
        }
        EXPECT_EQ(edit->text(), QStringLiteral("10-20;5,7")) << edit->objectName().toStdString();
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("10-20;5,")) << "control keys still work";
    }
}

TEST_F(TFormFilterTest, AnItemReadsBackAsItWasWritten)
{
    const TStatList& l = list();
    const auto& entries = view().statEntries();
    // Entries 1 and 5 supply method codes, so at least six entries are needed.
    ASSERT_GT(entries.size(), 5u);
    const QString code1 = l.ItemCode(entries[1].methodIndex);
    const QString code5 = l.ItemCode(entries[5].methodIndex);
    // The three texts cover a plain filter, one with two lengths and explicit weights, and one
    // with a range length and a value list.
    const QString texts[] = {
        QStringLiteral("TSF1#%1:100#LNO:#SF:1").arg(code1),
        QStringLiteral("BMD3#%1:50;100#WMV:10#ST:3#0.5:-1:1.25:1:0").arg(code5),
        QStringLiteral("TMF0#%1:10-20;5#CLP:1,2,3#SP:7").arg(code1),
    };
    for (const QString& text : texts) {
        const TFilterItem parsed = ParseFilterItem(text, l);
        ASSERT_TRUE(parsed.active) << text.toStdString();
        ASSERT_GE(parsed.method, 0) << text.toStdString();
        TFormFilter dialog(host, view(), l);
        dialog.setItem(parsed);
        // Compared through FilterItemText rather than field by field, so both sides are in
        // canonical form.
        EXPECT_EQ(FilterItemText(dialog.item(), l), FilterItemText(parsed, l)) << text.toStdString();
        EXPECT_EQ(dialog.weightsBox()->isChecked(), parsed.ownWeights);
    }
    // Without its own weights the dialog shows the configured ones.
    TFormFilter dialog(host, view(), l);
    dialog.setItem(ParseFilterItem(texts[0], l));
    EXPECT_EQ(dialog.deviationCoefEdit()->value(), l.Config.Weights.DeviationCoef);
}

// The runner changes the lengths and then rejects. EditFilterItem must return false and leave the
// item equal to its copy, so edits reach the item only on accept.
TEST_F(TFormFilterTest, CancelLeavesTheItemAlone)
{
    TFilterItem item = ParseFilterItem(QStringLiteral("TSF1#%1:100#LNO:#SF:1").arg(list().ItemCode(view().statEntries()[2].methodIndex)), list());
    const TFilterItem before = item;
    setDialogRunner([](QDialog& d) {
        dynamic_cast<TFormFilter&>(d).lengthsEdit()->setText(QStringLiteral("5"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditFilterItem(item, host, view(), list()));
    EXPECT_EQ(item, before);
}

}  // namespace
}  // namespace zircon
