/*
 * Drives the main window end to end on a copied draw archive and checks its commands, status
 * texts, stored form state and start switches against values read independently from the same
 * file. Each test builds a fresh window through open(), which installs a message answerer and a
 * program-end counter before startup runs, so no modal box or real exit stops the run. Dialogs and
 * file choosers are answered through global seams that a test sets and TearDown clears. Expected
 * values come from m_fixture, loaded from the archive the window itself loads, so rows, numbers
 * and counts of the two must match from the start.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include "core/DrawArchive.h"
#include "core/Grouping.h"
#include "core/IniFile.h"
#include "shell/Workspace.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/draws/DrawsModel.h"
#include "ui/draws/DrawsTab.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/main/QtHost.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/draws/TFormDraw.h"
#include "ui/stakes/StakesTab.h"
#include "ui/main/TFormMain.h"

namespace zircon {
namespace {

// Number of draws in the copied archive; SetUp asserts it, so every row count, offset bound and
// file size below is derived from it.
constexpr int kFixtureDraws = 1241;

// One message the window passed to its host, as recorded by the answerer in attach: its kind, its
// text, and whether No was the preselected button.
struct Shown {
    MessageKind kind;
    QString text;
    bool defaultNo;
};

// One main window on its own data directory, with the user's part played by
// the test: message boxes answered from a queue, dialogs filled in code.
class MainWindowTest : public ::testing::Test {
protected:
    // Runs before every test body, so each window opened later starts on a directory that is
    // already prepared and already holds the archive copy.
    void SetUp() override
    {
        test::keepStartOffline(m_dir);
        m_dir.copyArchive();
        // The fixture read independently: the expected values of the window.
        m_fixture.load(m_dir.file(QStringLiteral("Zircon_5x69.ldr")));
        // A fatal failure here skips the test body, so no test runs against a fixture of a
        // different size.
        ASSERT_EQ(m_fixture.count(), kFixtureDraws);
    }
    void TearDown() override
    {
        // The runners set by the tests are lambdas capturing test locals by reference; clearing
        // them here keeps a later test from calling into captures of a finished one.
        setDialogRunner({});
        setFileDialogAnswerer({});
    }

    // The answerer and program ender are attached before runStartupNow, so messages and ends
    // raised during startup itself (the second-copy error, the batch switches) are counted. The
    // pending events are then processed so that work posted during startup is done before the test
    // looks. The caller owns the window; destroying it shuts it down, and several tests do this on
    // purpose to store state or to free the data files for the next start.
    std::unique_ptr<TFormMain> open(const QStringList& args = {})
    {
        TFormMain::StartOptions options;
        options.dataDir = m_dir.path();
        options.arguments = args;
        auto w = std::make_unique<TFormMain>(options);
        attach(*w);
        w->runStartupNow();
        QCoreApplication::processEvents();
        return w;
    }
    void attach(TFormMain& w)
    {
        // Every message is recorded in order. Non-questions are answered true; a question takes
        // the front of m_answers, and an empty queue answers false, so an unexpected question is
        // refused rather than accepted.
        w.host().setAnswerer([this](MessageKind k, const QString& t, bool defaultNo) {
            m_shown.push_back({k, t, defaultNo});
            if (!isQuestion(k))
                return true;
            if (m_answers.empty())
                return false;
            const bool a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
        // Ending the program only increments m_ends, so the window object survives and the test
        // can still inspect it after the program has ended.
        w.setProgramEnder([this] { ++m_ends; });
    }

    static QTreeView* list(TFormMain& w) { return w.drawsTab()->list(); }
    static QString cell(TFormMain& w, int row, int column)
    {
        // Reads the display text; row 0 is the newest draw, as StartsOnTheFixtureArchive checks.
        return list(w)->model()->index(row, column).data().toString();
    }
    static QColor background(TFormMain& w, int row, int column)
    {
        // The background colour is what marks the row at the offset and the channel colouring of
        // numbers.
        return list(w)->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    }
    // Selects whole rows through column 0 after clearing; an empty list leaves nothing selected.
    static void select(TFormMain& w, std::initializer_list<int> rows)
    {
        auto* sel = list(w)->selectionModel();
        sel->clearSelection();
        for (int r : rows)
            sel->select(list(w)->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Recomputes the commands' enabled states so checks made right after see the new
        // selection.
        w.updateCommandStates();
    }
    // Raw bytes on disk, used to prove that a command saved at once or left the file untouched.
    QByteArray archiveBytes() const { return m_dir.read(QStringLiteral("Zircon_5x69.ldr")); }
    // Expected text of status slot 1 for the offset given as a row: the number of the draw at that
    // row plus one. At offset 2 it uses drawAtRow(2).number + 1.
    QString nextText(int row) const { return QStringLiteral("Следующий тираж: %1").arg(m_fixture.drawAtRow(row).number + 1); }

    test::TempDir m_dir;
    DrawArchive m_fixture;
    // All messages shown since the last clear, oldest first.
    std::vector<Shown> m_shown;
    // Answers for coming questions, used front first.
    std::deque<bool> m_answers;
    // How many times the window asked to end the program.
    int m_ends = 0;
};

TEST_F(MainWindowTest, StartsOnTheFixtureArchive)
{
    auto w = open();
    EXPECT_TRUE(w->startupDone());
    EXPECT_EQ(m_ends, 0);
    EXPECT_TRUE(m_shown.empty()) << (m_shown.empty() ? "" : m_shown[0].text.toStdString());
    // One list row per archived draw; the first row holds the newest number and the last row the
    // oldest.
    EXPECT_EQ(list(*w)->model()->rowCount(), kFixtureDraws);
    EXPECT_EQ(cell(*w, 0, 0), QString::number(m_fixture.draws().back().number)) << "newest first";
    EXPECT_EQ(cell(*w, kFixtureDraws - 1, 0), QString::number(m_fixture.draws().front().number));
    EXPECT_EQ(w->host().statusText(0), QStringLiteral("Архив тиражей: 1241"));
    EXPECT_EQ(w->host().statusText(1), nextText(0));
    // Slot 2 shows the draw following the one at the offset; at offset 0 nothing follows.
    EXPECT_EQ(w->host().statusText(2), QString()) << "no draw follows the newest";
    // The offset ranges over rows 0 to 1240, one value per draw row.
    EXPECT_EQ(w->drawsTab()->offsetEdit()->maximum(), kFixtureDraws - 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Анализ статистики лотереи \"Zircon\" версия " ZIRCON_VERSION));
    EXPECT_TRUE(w->workspace().stakesFile().isOpen());
    ASSERT_NE(w->leftPages(), nullptr);
    EXPECT_EQ(w->leftPages()->tabText(0), QStringLiteral("Тиражи"));

    // A first start writes the prefetching rule into the form-state file.
    const IniFile frm = IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readString(u"TFormMain", u"PrefetchsInit"), QStringLiteral("1"));
    EXPECT_EQ(frm.readString(u"TFormMain", u"PrefetchsEnabled"), QStringLiteral("0"));
}

// The pink row marks the draw at the current offset across all columns (0 and 8 are both checked).
// Slot 2 then shows the numbers of the draw one row above, i.e. the next newer draw, joined with
// semicolons: at offset 2 it is row 1.
TEST_F(MainWindowTest, OffsetMovesTheHighlightAndTheStatus)
{
    auto w = open();
    const QColor pink(255, 170, 170);
    EXPECT_EQ(background(*w, 0, 0), pink);
    w->drawsTab()->offsetEdit()->setValue(2);
    EXPECT_EQ(w->workspace().archive().drawsOffset(), 2);
    EXPECT_EQ(background(*w, 0, 0), QColor(Qt::white));
    EXPECT_EQ(background(*w, 2, 0), pink);
    EXPECT_EQ(background(*w, 2, 8), pink);
    EXPECT_EQ(w->host().statusText(1), nextText(2));
    const TDraw& following = m_fixture.drawAtRow(1);
    QStringList nums;
    for (uint8_t n : following.nums)
        nums << QString::number(n);
    EXPECT_EQ(w->host().statusText(2), nums.join(u';'));
    // Back to offset 0 the next-draw text empties and the pink returns to row 0.
    w->drawsTab()->offsetEdit()->setValue(0);
    EXPECT_EQ(w->host().statusText(2), QString());
    EXPECT_EQ(background(*w, 0, 0), pink);
}

TEST_F(MainWindowTest, AddEditDeleteThroughTheCommands)
{
    auto w = open();
    const int last = m_fixture.draws().back().number;

    // Add: the dialog opens on the next number and the user types the numbers.
    int dialogs = 0;
    setDialogRunner([&](QDialog& dialog) {
        auto& d = static_cast<TFormDraw&>(dialog);
        ++dialogs;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Введите данные следующего тиража"));
        EXPECT_EQ(d.numberEdit()->value(), last + 1);
        d.numbersEdit()->setText(QStringLiteral("5;12;33;41;69;26"));
        return d.tryAccept() ? QDialog::Accepted : QDialog::Rejected;
    });
    // trigger runs the command synchronously, so the dialog has been answered and the result saved
    // by the time it returns.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsAdd")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(list(*w)->model()->rowCount(), kFixtureDraws + 1);
    EXPECT_EQ(cell(*w, 0, 0), QString::number(last + 1));
    // Column 7 holds the sum of the five main numbers: 5+12+33+41+69 = 160, the sixth number 26 is
    // not in it.
    EXPECT_EQ(cell(*w, 0, 7), QStringLiteral("160"));
    // Each draw takes 24 bytes on disk, so 1242 draws make 29808 bytes; the size proves the add
    // was written without a separate save.
    EXPECT_EQ(archiveBytes().size(), (kFixtureDraws + 1) * 24) << "saved at once";
    EXPECT_EQ(w->host().statusText(0), QStringLiteral("Архив тиражей: 1242"));

    // Edit needs a selection; then it changes the record in place.
    select(*w, {});
    // enabledNow and the action's own enabled flag are both checked, so the computed state and the
    // one shown in menus must agree.
    EXPECT_FALSE(w->actions().enabledNow(QStringLiteral("DrawsEdit")));
    EXPECT_FALSE(w->actions().action(QStringLiteral("DrawsEdit"))->isEnabled());
    select(*w, {1});
    EXPECT_TRUE(w->actions().action(QStringLiteral("DrawsEdit"))->isEnabled());
    setDialogRunner([&](QDialog& dialog) {
        auto& d = static_cast<TFormDraw&>(dialog);
        EXPECT_EQ(d.numberEdit()->value(), last);
        // Commas are accepted as separators as well as the semicolons used above.
        d.numbersEdit()->setText(QStringLiteral("1,2,3,4,5,6"));
        return d.tryAccept() ? QDialog::Accepted : QDialog::Rejected;
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsEdit")));
    EXPECT_EQ(list(*w)->model()->rowCount(), kFixtureDraws + 1);
    EXPECT_EQ(cell(*w, 1, 0), QString::number(last));
    EXPECT_EQ(cell(*w, 1, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(*w, 1, 6), QStringLiteral("6"));
    {
        DrawArchive onDisk;
        onDisk.load(m_dir.file(QStringLiteral("Zircon_5x69.ldr")));
        // The file is reloaded independently: nums holds only the five main numbers, so the sixth
        // typed number is not compared.
        EXPECT_EQ(onDisk.drawAtRow(1).nums, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
    }

    // Cancel changes nothing.
    setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    const QByteArray before = archiveBytes();
    // The selection is still row 1; a rejected dialog must leave the file byte for byte as it was.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsEdit")));
    EXPECT_EQ(archiveBytes(), before);

    // Delete two rows: the question, No preselected; No keeps them.
    select(*w, {0, 1});
    m_shown.clear();
    // The first question is answered No; the count of rows checked after it must not change.
    m_answers = {false};
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsDel")));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].kind, MessageKind::Question);
    EXPECT_TRUE(m_shown[0].defaultNo);
    EXPECT_EQ(m_shown[0].text,
              QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
    EXPECT_EQ(list(*w)->model()->rowCount(), kFixtureDraws + 1);
    m_answers = {true};
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsDel")));
    // Rows 0 and 1 are gone: 1241 + 1 - 2 leaves 1240 rows.
    EXPECT_EQ(list(*w)->model()->rowCount(), kFixtureDraws - 1);
    // The added draw and the edited newest fixture draw are gone.
    const TDrawsArray rest(m_fixture.draws().begin(), m_fixture.draws().end() - 1);
    // The file is rewritten to exactly the fixture without its newest draw, so deletion also saves
    // at once.
    EXPECT_EQ(archiveBytes(), encodeArchive(rest));
    EXPECT_TRUE(w->drawsTab()->selectedRows().empty()) << "the selection is cleared";
    EXPECT_FALSE(w->actions().action(QStringLiteral("DrawsDel"))->isEnabled());

    // One selected row asks the one-record question.
    select(*w, {5});
    m_shown.clear();
    m_answers = {false};
    // The trigger result is not checked here; only the text of the one question counts.
    w->actions().trigger(QStringLiteral("DrawsDel"));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].text, QStringLiteral("Удалить выделенную запись?"));
}

TEST_F(MainWindowTest, SortedAndColouredDisplayAreStoredAtOnce)
{
    auto w = open();
    const QByteArray archive = archiveBytes();
    QAction* sorted = w->actions().action(QStringLiteral("DrawsSorted"));
    ASSERT_NE(sorted, nullptr);
    EXPECT_TRUE(sorted->isCheckable());
    EXPECT_FALSE(sorted->isChecked());
    // Triggering a checkable action toggles it; the setting is written to the form-state file at
    // once, while the draw file stays unchanged.
    sorted->trigger();
    EXPECT_TRUE(sorted->isChecked());
    EXPECT_TRUE(w->drawsTab()->model()->sortedDraws());
    const IniFile frm = IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readString(u"TFormMain", u"SortedDraws"), QStringLiteral("1"));
    EXPECT_EQ(archiveBytes(), archive) << "sorting is for the eyes only";
    // In the first 20 rows the five main numbers in columns 1 to 5 must ascend strictly in sorted
    // display.
    for (int r = 0; r < 20; ++r)
        for (int c = 1; c < 5; ++c)
            EXPECT_LT(cell(*w, r, c).toInt(), cell(*w, r, c + 1).toInt()) << r;

    QAction* colour = w->actions().action(QStringLiteral("ViewColorDraws"));
    // Colouring is on after a first start.
    EXPECT_TRUE(colour->isChecked());
    colour->trigger();
    EXPECT_FALSE(colour->isChecked());
    EXPECT_EQ(background(*w, 0, 1), QColor(255, 170, 170)) << "without channels the current row is all pink";
    const IniFile frm2 = IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm2.readString(u"TFormMain", u"ColorDraws"), QStringLiteral("0"));
    // The window is destroyed before the next open; two windows on the same data fail, as
    // SecondCopyOnTheSameDataFails shows.
    w.reset();

    // The next start reads both back.
    auto again = open();
    EXPECT_TRUE(again->drawsTab()->model()->sortedDraws());
    EXPECT_FALSE(again->drawsTab()->model()->colorDraws());
}

TEST_F(MainWindowTest, ExportAndImportThroughTheFileSeam)
{
    auto w = open();
    std::vector<FileDialogRequest> requests;
    const QString csv = m_dir.file(QStringLiteral("out"));
    // The chooser answers with a path without suffix; the window adds the request's default
    // suffix, which is why out.csv is read back.
    setFileDialogAnswerer([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return csv;
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsExport")));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].filter, QStringLiteral("Файлы тиражей (*.csv)"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("csv"));
    const QByteArray written = m_dir.read(QStringLiteral("out.csv"));
    // One line per draw, so the export wrote every draw with a newline.
    EXPECT_EQ(written.count('\n'), kFixtureDraws) << "the default suffix was added";

    // Importing the same draws again adds nothing: their numbers are known.
    setFileDialogAnswerer([&](const FileDialogRequest& r) {
        requests.push_back(r);
        // The import is given the full name of the written file, since the export added the
        // suffix.
        return csv + QStringLiteral(".csv");
    });
    m_shown.clear();
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("DrawsImport")));
    EXPECT_FALSE(requests.back().save);
    EXPECT_EQ(list(*w)->model()->rowCount(), kFixtureDraws);
    ASSERT_FALSE(m_shown.empty());
    // The report counts added draws: all 1241 numbers are already in the archive, so none is
    // added.
    EXPECT_TRUE(m_shown.back().text.contains(QStringLiteral("Добавлено тиражей: 0")));

    // A cancelled dialog does nothing.
    setFileDialogAnswerer([](const FileDialogRequest&) { return QString(); });
    m_shown.clear();
    // The command still reports true when the chooser is cancelled; only the missing message shows
    // nothing was done.
    EXPECT_TRUE(w->actions().trigger(QStringLiteral("DrawsImport")));
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(MainWindowTest, BusyDisablesEveryCommandAndHoldsTheHints)
{
    auto w = open();
    w->updateCommandStates();
    EXPECT_TRUE(w->actions().action(QStringLiteral("DrawsAdd"))->isEnabled());
    // Status tips go to slot 6 while the window is idle.
    QStatusTipEvent tip(QStringLiteral("Добавить данные тиража вручную"));
    QCoreApplication::sendEvent(w.get(), &tip);
    EXPECT_EQ(w->host().statusText(6), QStringLiteral("Добавить данные тиража вручную"));

    w->workspace().busyState().enter();
    // Every registered action is checked, so a command added later must also follow the busy
    // state.
    for (QAction* a : w->actions().actions())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // A disabled command is refused: trigger reports false and no dialog runs.
    EXPECT_FALSE(w->actions().trigger(QStringLiteral("DrawsAdd")));
    EXPECT_FALSE(w->drawsTab()->offsetEdit()->isEnabled());
    w->host().setStatusText(6, QStringLiteral("Работа..."));
    QStatusTipEvent other(QStringLiteral("hint"));
    QCoreApplication::sendEvent(w.get(), &other);
    EXPECT_EQ(w->host().statusText(6), QStringLiteral("Работа...")) << "the progress text stays while busy";
    // Leaving the busy state re-enables commands and the offset without another
    // updateCommandStates call.
    w->workspace().busyState().leave();
    EXPECT_TRUE(w->actions().action(QStringLiteral("DrawsAdd"))->isEnabled());
    EXPECT_TRUE(w->drawsTab()->offsetEdit()->isEnabled());
    // Run from the build tree, the help start page shipped with the sources.
    EXPECT_TRUE(w->actions().action(QStringLiteral("GetHelp"))->isEnabled());
    // The help file must be found next to the sources from the build tree, so this test depends on
    // where the binary runs.
    EXPECT_TRUE(w->helpFile().endsWith(QStringLiteral("/Kalyx_RUS.htm"))) << w->helpFile().toStdString();
}

TEST_F(MainWindowTest, FocusStaysWhereTheUserPutItWhileTheProgramWorks)
{
    auto w = open();
    // The window is shown and activated so widgets can really hold focus.
    w->show();
    w->activateWindow();
    QSpinBox* offset = w->drawsTab()->offsetEdit();
    QComboBox* chooser = w->statisticsTab()->typeChooser();
    // Two editable fields tested the same way: each is focused in turn while the other serves as
    // the field that must be disabled.
    struct Case {
        const char* what;
        QWidget* focused;
        QWidget* other;
        std::function<void(int)> type;  // what the user does while the program works
        std::function<int()> applied;   // what the workspace has taken
    };
    const Case cases[] = {
        {"the offset", offset, chooser, [&](int v) { offset->setValue(v); },
         [&] { return w->workspace().archive().drawsOffset(); }},
        {"the method chooser", chooser, offset,
         [&](int v) { chooser->setCurrentIndex(w->statisticsTab()->chooserRow(v)); },
         [&] { return w->statisticsTab()->view().statIndex(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focused->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.focused->hasFocus());
        // Whatever the workspace has taken before the busy period is the base of the three
        // changes.
        const int before = c.applied();
        w->workspace().busyState().enter();
        EXPECT_TRUE(c.focused->isEnabled()) << "the focused field stays usable";
        EXPECT_TRUE(c.focused->hasFocus());
        EXPECT_FALSE(c.other->isEnabled()) << "the others wait";
        // Three changes while busy: none is taken yet, the latest wins.
        for (int v : {before + 1, before + 2, before + 3})
            c.type(v);
        QCoreApplication::processEvents();
        // Even after events are processed, nothing typed while busy reaches the workspace.
        EXPECT_EQ(c.applied(), before);
        w->workspace().busyState().leave();
        QCoreApplication::processEvents();
        // After leaving, only the last value is taken: before + 3, not the intermediate ones.
        EXPECT_EQ(c.applied(), before + 3);
        EXPECT_TRUE(c.focused->hasFocus());
        EXPECT_TRUE(c.other->isEnabled());
    }
}

namespace {

// Sends a key press and release for each character, with the key code Qt::Key_0 plus its digit
// value; only digits map to valid keys. sendEvent delivers them at once, without the event loop.
void typeKeys(QWidget* into, const QString& digits)
{
    for (QChar c : digits) {
        const int key = Qt::Key_0 + c.digitValue();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(into, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(into, &release);
    }
}

}  // namespace

// Digits typed into the offset are one number: a recompute that ends while
// the user is still typing (its views refreshing, the archive's offset
// shown) leaves the digits and the cursor where they are. The number is
// taken on Enter or after a pause, and only the whole number.
TEST_F(MainWindowTest, TypedOffsetDigitsAreKeptWhileTheProgramRecomputes)
{
    auto w = open();
    w->show();
    w->activateWindow();
    QSpinBox* offset = w->drawsTab()->offsetEdit();
    // The spin box's inner line edit holds the cursor and the selection.
    QLineEdit* edit = offset->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    offset->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(offset->hasFocus()) << "the user types where the focus is";
    struct Case {
        const char* digits;
        bool enter;  // else the pause takes it
    };
    // "123" is taken with Enter, "1034" by waiting; both lie inside the offset range of 0 to 1240.
    for (const Case& c : {Case{"123", true}, Case{"1034", false}}) {
        const QString digits = QString::fromLatin1(c.digits);
        SCOPED_TRACE(c.digits);
        const int before = w->workspace().archive().drawsOffset();
        // Selecting all makes the first typed digit replace the current text.
        edit->selectAll();
        typeKeys(offset, digits.left(1));
        // The first digit alone is not taken: the recompute it would start
        // runs while the rest is typed.
        EXPECT_EQ(w->workspace().archive().drawsOffset(), before);
        w->workspace().busyState().enter();
        typeKeys(offset, digits.mid(1));
        // These refreshes stand for a recompute finishing in mid-typing; the typed text and cursor
        // must survive them.
        w->workspace().refreshDrawsList(true);
        w->workspace().refreshAllViews(true);
        EXPECT_EQ(offset->cleanText(), digits);
        EXPECT_EQ(edit->cursorPosition(), digits.size()) << "the cursor stays after the last digit";
        w->workspace().busyState().leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(offset->cleanText(), digits);
        if (c.enter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(offset, &enter);
        } else {
            QElapsedTimer waited;
            waited.start();
            // Waits until the offset changes, at most ten typing pauses, processing events in
            // slices of 20 ms so the pause timer can fire.
            while (w->workspace().archive().drawsOffset() == before && waited.elapsed() < 10 * DrawsTab::kTypingPauseMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QCoreApplication::processEvents();
        // The whole typed number is taken, not only its first digit, and the field shows the same
        // value.
        EXPECT_EQ(w->workspace().archive().drawsOffset(), digits.toInt());
        EXPECT_EQ(offset->cleanText(), digits);
        EXPECT_EQ(offset->value(), digits.toInt());
    }
}

TEST_F(MainWindowTest, SecondCopyOnTheSameDataFailsAndLeavesTheFirstAlone)
{
    auto first = open();
    ASSERT_TRUE(first->workspace().stakesFile().isOpen());
    // The first window's offset is set before the second starts, so it can be checked afterwards
    // that the second changed nothing.
    first->drawsTab()->offsetEdit()->setValue(3);
    const QByteArray frmBefore = m_dir.read(QStringLiteral("Zircon_5x69.frm"));

    m_shown.clear();
    auto second = open();
    // The second copy cannot get exclusive access to the data files, reports one error and ends
    // during startup.
    EXPECT_EQ(m_ends, 1) << "the second copy ends";
    EXPECT_TRUE(second->programEnded());
    EXPECT_FALSE(second->startupDone());
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].kind, MessageKind::Error);
    EXPECT_TRUE(m_shown[0].text.startsWith(QStringLiteral("Невозможно получить монопольный доступ к файлам данных!\r\r")));
    EXPECT_TRUE(m_shown[0].text.endsWith(QStringLiteral("Программа будет закрыта!")));
    // The failure comes before the archive is loaded, so the second copy holds no draws.
    EXPECT_EQ(second->workspace().archive().count(), 0) << "the archive is not even loaded";
    second.reset();
    // Destroying the ended copy must not write its own form state over the first copy's.
    EXPECT_EQ(m_dir.read(QStringLiteral("Zircon_5x69.frm")), frmBefore) << "the failed copy stores no state";

    EXPECT_TRUE(first->workspace().stakesFile().isOpen());
    EXPECT_EQ(first->workspace().archive().count(), kFixtureDraws);
    EXPECT_EQ(first->workspace().archive().drawsOffset(), 3);
    EXPECT_EQ(list(*first)->model()->rowCount(), kFixtureDraws);
}

TEST_F(MainWindowTest, CloseDuringBusyWorkStopsItThenCloses)
{
    auto w = open();
    w->show();
    QCoreApplication::processEvents();
    w->workspace().busyState().enter();
    // close is refused while busy and requests a stop of the running work instead.
    EXPECT_FALSE(w->close()) << "the window stays while the work runs";
    EXPECT_TRUE(w->workspace().progress().stopRequested());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->workspace().stakesFile().isOpen());
    QCoreApplication::processEvents();
    // Processing events alone does not close it; the busy state must end first.
    EXPECT_TRUE(w->isVisible()) << "still busy: still open";
    w->workspace().busyState().leave();
    QCoreApplication::processEvents();
    // Once the work ends the deferred close completes, closing the data files and storing the form
    // state checked below.
    EXPECT_FALSE(w->isVisible()) << "closed once the work ended";
    EXPECT_FALSE(w->workspace().stakesFile().isOpen()) << "shut down";
    const IniFile frm = IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_TRUE(frm.hasKey(u"TFormMain", u"lvDraws.Column0"));
    EXPECT_TRUE(frm.hasKey(u"TFormMain", u"NormPos"));
    EXPECT_EQ(frm.readString(u"TFormMain", u"LeftPanelWidth").toInt() > 0, true);
}

TEST_F(MainWindowTest, ShutdownStoresStateThatTheNextStartRestores)
{
    {
        auto w = open();
        list(*w)->header()->resizeSection(8, 123);
        w->stakesTab()->grid()->setColumnWidth(2, 177);
        // The size must fit the offscreen desktop so the restore does not change it.
        w->resize(700, 500);  // inside the offscreen desktop
        // The pages shown and the chosen method come back too.
        w->leftPages()->setCurrentIndex(w->leftPages()->count() - 1);
        w->rightPages()->setCurrentIndex(w->rightPages()->count() - 1);
        ASSERT_TRUE(w->statisticsTab()->chooseMethod(QStringLiteral("SUMS")));
    }
    const IniFile frm = IniFile::parse(m_dir.read(QStringLiteral("Zircon_5x69.frm")));
    EXPECT_EQ(frm.readString(u"TFormMain", u"lvDraws.Column8"), QStringLiteral("123"));
    EXPECT_EQ(frm.readString(u"TFormMain", u"sgStakes.Column2"), QStringLiteral("177"));
    auto again = open();
    EXPECT_EQ(list(*again)->header()->sectionSize(8), 123);
    EXPECT_EQ(again->stakesTab()->grid()->columnWidth(2), 177);
    EXPECT_EQ(again->size(), QSize(700, 500));
    EXPECT_EQ(again->leftPages()->currentIndex(), again->leftPages()->count() - 1);
    EXPECT_EQ(again->rightPages()->currentIndex(), again->rightPages()->count() - 1);
    EXPECT_EQ(again->statisticsTab()->view().chosenCode(), QStringLiteral("SUMS"));
    // The chooser row follows the restored method, so the visible chooser and the chosen statistic
    // agree.
    EXPECT_EQ(again->statisticsTab()->typeChooser()->currentIndex(),
              again->statisticsTab()->chooserRow(again->statisticsTab()->view().statIndex()));
}

TEST_F(MainWindowTest, EmptyDataDirectoryStartsEmpty)
{
    // Without the draw file the window starts on an empty archive and shows no message.
    QFile::remove(m_dir.file(QStringLiteral("Zircon_5x69.ldr")));
    auto w = open();
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(list(*w)->model()->rowCount(), 0);
    EXPECT_EQ(w->host().statusText(0), QStringLiteral("Архив тиражей: 0"));
    EXPECT_EQ(w->host().statusText(1), QStringLiteral("Следующий тираж: 1"));
    EXPECT_EQ(w->host().statusText(2), QString());
    // The upper bound is the draw count minus one, -1 for no draws, while the shown value stays 0.
    EXPECT_EQ(w->drawsTab()->offsetUpperBound(), -1);
    EXPECT_EQ(w->drawsTab()->offsetEdit()->value(), 0);
    // Export needs draws; Add does not.
    EXPECT_FALSE(w->actions().action(QStringLiteral("DrawsExport"))->isEnabled());
    EXPECT_TRUE(w->actions().action(QStringLiteral("DrawsAdd"))->isEnabled());

    setDialogRunner([](QDialog& dialog) {
        auto& d = static_cast<TFormDraw&>(dialog);
        EXPECT_EQ(d.numberEdit()->value(), 1) << "the first draw of an empty archive is number 1";
        d.numbersEdit()->setText(QStringLiteral("1;2;3;4;5;6"));
        return d.tryAccept() ? QDialog::Accepted : QDialog::Rejected;
    });
    w->actions().trigger(QStringLiteral("DrawsAdd"));
    EXPECT_EQ(list(*w)->model()->rowCount(), 1);
    // After the first draw the next number is 2.
    EXPECT_EQ(w->host().statusText(1), QStringLiteral("Следующий тираж: 2"));
}

TEST_F(MainWindowTest, BatchSwitchesEndTheProgram)
{
    struct Case {
        const char* args;
        int ends;
    };
    // The same switch is recognised without a prefix, with "/" and with "--", and in any case; a
    // word that is not a switch, such as restart2, leaves the program running.
    for (const Case c : {Case{"loadonly", 1}, Case{"/FULLRECREATE", 1}, Case{"--fullrefresh", 1},
                         Case{"loadonly fullrefresh", 1}, Case{"restart2", 0}}) {
        m_ends = 0;
        m_shown.clear();
        // The argument string is split on spaces, so "loadonly fullrefresh" gives two switches.
        auto w = open(QString::fromLatin1(c.args).split(u' '));
        EXPECT_EQ(m_ends, c.ends) << c.args;
        EXPECT_EQ(w->programEnded(), c.ends > 0) << c.args;
        // In every case the archive is loaded before a switch ends the program.
        EXPECT_EQ(w->workspace().archive().count(), kFixtureDraws) << "the archive is loaded first: " << c.args;
    }
}

// "loadonly" on a data folder whose draws service does not answer ends the
// program with the download's message on standard error: no box waits for
// a user who is not there.
TEST_F(MainWindowTest, LoadOnlyEndsWithItsMessageWhateverTheNetworkSays)
{
    m_ends = 0;
    m_shown.clear();
    auto w = open({QStringLiteral("loadonly")});
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(w->programEnded());
    EXPECT_TRUE(m_shown.empty()) << "a box for nobody: " << m_shown.front().text.toStdString();
    // In unattended mode messages are collected instead of shown; the first one carries the
    // download error prefix.
    ASSERT_FALSE(w->host().unattendedMessages().isEmpty());
    EXPECT_TRUE(w->host().unattendedMessages().front().startsWith(QStringLiteral("Ошибка: ")))
        << w->host().unattendedMessages().front().toStdString();
    EXPECT_FALSE(w->host().unattended()) << "the window speaks in boxes again afterwards";
}

TEST_F(MainWindowTest, PrefetchSwitchesBuildTheFilesOfTheMethodsWithANorm)
{
    const QString nums = m_dir.file(QStringLiteral("Prefetchs/Zircon_5x69_NUMS.dfc"));
    // Prefetching is off by default: a plain start builds nothing.
    open();
    EXPECT_FALSE(QFile::exists(nums));
    // "fullrefresh" builds the missing files even so.
    open({QStringLiteral("fullrefresh")});
    // Only the files of methods with a norm are built, NUMS among them.
    ASSERT_TRUE(QFile::exists(nums));
    const QDateTime built = QFileInfo(nums).lastModified();
    // A damaged file is rebuilt by "fullrefresh"; a good one is kept.
    const QString pos1 = m_dir.file(QStringLiteral("Prefetchs/Zircon_5x69_POS1.dfc"));
    const QByteArray goodPos1 = m_dir.read(QStringLiteral("Prefetchs/Zircon_5x69_POS1.dfc"));
    // Truncating POS1 to 30 bytes damages it; the next fullrefresh must rebuild exactly the same
    // content.
    m_dir.write(QStringLiteral("Prefetchs/Zircon_5x69_POS1.dfc"), goodPos1.left(30));
    open({QStringLiteral("fullrefresh")});
    EXPECT_EQ(m_dir.read(QStringLiteral("Prefetchs/Zircon_5x69_POS1.dfc")), goodPos1);
    // The unchanged time of NUMS shows that a good file is kept, not rebuilt.
    EXPECT_EQ(QFileInfo(nums).lastModified(), built);
    EXPECT_FALSE(QFile::exists(m_dir.file(QStringLiteral("Prefetchs/Zircon_5x69_POE1.dfc"))));  // no norm
}

TEST_F(MainWindowTest, RestartStartsTheNextCopyWithThisProcessId)
{
    auto w = open({QStringLiteral("--data-dir"), m_dir.path()});
    QString program, dir;
    QStringList args;
    // The starter replaces launching a process; it records the program, arguments and working
    // directory and reports success.
    w->setProcessStarter([&](const QString& p, const QStringList& a, const QString& d, QString*) {
        program = p;
        args = a;
        dir = d;
        return true;
    });
    EXPECT_TRUE(w->restartProgram());
    EXPECT_EQ(program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(dir, QCoreApplication::applicationDirPath());
    // The arguments are "restart", this process id, then the data-directory option passed on
    // because this start was given it.
    EXPECT_EQ(args, (QStringList{QStringLiteral("restart"),
                                 QStringLiteral("--restart-pid=%1").arg(QCoreApplication::applicationPid()),
                                 QStringLiteral("--data-dir"), m_dir.path()}));
    // A started successor ends this copy.
    EXPECT_EQ(m_ends, 1);
}

TEST_F(MainWindowTest, RestartThatCannotStartKeepsRunning)
{
    auto w = open();
    QStringList args;
    w->setProcessStarter([&](const QString&, const QStringList& a, const QString&, QString* error) {
        args = a;
        *error = QStringLiteral("no such program");
        return false;
    });
    m_shown.clear();
    EXPECT_FALSE(w->restartProgram());
    EXPECT_FALSE(args.contains(QStringLiteral("--data-dir"))) << "not given, not passed on";
    EXPECT_EQ(m_ends, 0);
    EXPECT_FALSE(w->programEnded());
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].kind, MessageKind::Error);
    // The error text ends with the starter's reason after a "\r\r" break, and the program keeps
    // running.
    EXPECT_TRUE(m_shown[0].text.endsWith(QStringLiteral("\r\rno such program")));
}

TEST_F(MainWindowTest, AboutTextCarriesTheVersion)
{
    auto w = open();
    const QString text = w->aboutText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Анализ статистики лотереи \"Zircon\"")));
    // The file version has the four parts the self-update compares.
    const QString fileVersion = QStringLiteral(ZIRCON_VERSION ".0.0.0").section(u'.', 0, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Версия программы: " ZIRCON_VERSION " ( ") + fileVersion + u' ' + u')'))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zircon_5x69")));
    // And how the program is updated: the test binary's folder is writable.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"Поиск обновлений\" в меню помощи."))) << text.toStdString();
}

TEST_F(MainWindowTest, SettingsDialogStoresTheConfigurationAndRecolours)
{
    auto w = open();
    // A cell whose number changes colour between channel sizes 10 and 20.
    int row = 0;
    // Finds the first row whose first main number gets a different channel colour with size 20
    // than with 10, so a changed colour is visible in column 1.
    while (ChannelColour(m_fixture.drawAtRow(row).nums[0], 20) == ChannelColour(m_fixture.drawAtRow(row).nums[0], 10))
        ++row;
    const TRgb was = ChannelColour(m_fixture.drawAtRow(row).nums[0], 10);
    EXPECT_EQ(background(*w, row, 1), QColor(was.r, was.g, was.b));
    // Channel size 20 puts the numbers in other channels: the list recolours.
    setDialogRunner([](QDialog& dialog) {
        // The dialog's field is found by its object name, so renaming it breaks this lookup.
        auto* channel = dialog.findChild<QSpinBox*>(QStringLiteral("edChannelSize"));
        EXPECT_NE(channel, nullptr);
        if (!channel)
            return int(QDialog::Rejected);
        channel->setValue(20);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("EditConfig")));
    // Accepting stores the new size in the statistics configuration and in the ini file, and
    // recolours the list.
    EXPECT_EQ(w->workspace().statList().Config.ChannelSize, 20);
    EXPECT_TRUE(m_dir.read(QStringLiteral("Zircon_5x69.ini")).contains("ChannelSize=20"));
    const TRgb now = ChannelColour(m_fixture.drawAtRow(row).nums[0], 20);
    EXPECT_EQ(background(*w, row, 1), QColor(now.r, now.g, now.b));

    // Cancel changes nothing.
    setDialogRunner([](QDialog& dialog) {
        // A cancelled dialog, even with a changed field, leaves the stored size at 20.
        if (auto* channel = dialog.findChild<QSpinBox*>(QStringLiteral("edChannelSize")))
            channel->setValue(30);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("EditConfig")));
    EXPECT_EQ(w->workspace().statList().Config.ChannelSize, 20);
}

}  // namespace
}  // namespace zircon
