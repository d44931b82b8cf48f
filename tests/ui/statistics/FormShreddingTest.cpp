// The dialog "Методы шинковки" and the command that opens it from the main
// window: what it shows, what OK and Cancel do, the limits of its fields.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

#include "core/IniStore.h"
#include "core/host/BusyState.h"
#include "shell/StatisticsView.h"
#include "shell/Workspace.h"
#include "support/OfflineStart.h"
#include "support/TempDir.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/main/Mnemonics.h"
#include "ui/main/QtHost.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/main/TFormMain.h"
#include "ui/statistics/TFormShredding.h"

namespace zircon {
namespace {

// Three formulas with digit counts 1, 4 and 5, all inside the dialog's 1..5 range, so a dialog
// opened on them should show them unchanged; the tests index both members by row 0..2.
ShreddingSettings sampleSettings()
{
    ShreddingSettings s;
    s.formulas = {QStringLiteral("(n1+n2)/n3"), QStringLiteral("n1*p1/7"), QStringLiteral("SQRT(n5)")};
    s.digits = {1, 4, 5};
    return s;
}

// Finds a descendant by object name and records a non-fatal failure naming it when absent, then
// returns the null pointer so the caller can still stop with ASSERT.
template <class W>
W* child(QWidget& d, const QString& name)
{
    W* w = d.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Collects the text of every QLabel under the dialog; callers only test membership, so the order
// of the labels does not matter.
QStringList labelTexts(QWidget& d)
{
    QStringList texts;
    for (const QLabel* l : d.findChildren<QLabel*>())
        texts.append(l->text());
    return texts;
}

}  // namespace

TEST(FormShredding, ShowsTheValuesItWasOpenedOn)
{
    TFormShredding dialog(sampleSettings());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Методы шинковки"));
    const ShreddingSettings s = sampleSettings();
    // Rows are zero-based here, while the object names count from one: row 0 is edFormula1 and
    // edDigits1.
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        auto* formula = child<QLineEdit>(dialog, QStringLiteral("edFormula%1").arg(r + 1));
        auto* digits = child<QSpinBox>(dialog, QStringLiteral("edDigits%1").arg(r + 1));
        ASSERT_TRUE(formula && digits);
        // The public accessors take the same zero-based row and must return exactly the widgets
        // found by name.
        EXPECT_EQ(formula, dialog.formulaEdit(r));
        EXPECT_EQ(digits, dialog.digitsEdit(r));
        EXPECT_EQ(formula->text(), s.formulas[static_cast<size_t>(r)]);
        EXPECT_EQ(digits->value(), s.digits[static_cast<size_t>(r)]);
        EXPECT_EQ(formula->toolTip(), QStringLiteral("Используемая формула"));
        EXPECT_EQ(digits->toolTip(), QStringLiteral("Количество используемых знаков после запятой"));
        // The spin boxes' limits are what clamp the digit counts in result(), checked in the test
        // below.
        EXPECT_EQ(digits->minimum(), 1);
        EXPECT_EQ(digits->maximum(), 5);
    }
    const QStringList labels = labelTexts(dialog);
    for (const char* text : {"Формула 1:", "Формула 2:", "Формула 3:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(labels.contains(QStringLiteral("Используемые переменные:\n"
                                               "n1, n2, n3, ..., nX - числа текущего тиража\n"
                                               "p1, p2, p3, ..., pX - числа предыдущего тиража")))
        << labels.join(u'|').toStdString();
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>())
        buttons.append(b->text());
    // Qt's standard pair, in the interface language.
    EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(u'|').toStdString();
    // Exactly two buttons, so Cancel's partner is the only other one and no extra button was
    // added.
    EXPECT_EQ(buttons.size(), 2);
}

TEST(FormShredding, OkIsRefusedWhileAFormulaDoesNotRead)
{
    TFormShredding dialog(sampleSettings());
    // Shown first so that the refused accept can be seen by the dialog staying visible.
    dialog.show();
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    // Row 1 is "Формула 2". The message gives a one-based position, 8 here, one past the seven
    // characters, and the cursor is put at the zero-based offset 7, the end of the text.
    dialog.formulaEdit(1)->setText(QStringLiteral("n1+(abc"));
    // accept() is called directly rather than through a button; a refusal shows as no accepted
    // signal, not as a return value.
    dialog.accept();
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.errorText().startsWith(QStringLiteral("Формула 2, позиция 8:"))) << dialog.errorText().toStdString();
    EXPECT_EQ(dialog.formulaEdit(1)->cursorPosition(), 7);

    dialog.formulaEdit(1)->setText(QStringLiteral("n1+(n2*2)"));
    // With formula 2 now readable the check reaches formula 3: in "n1 + abc" position 6 is the
    // one-based place of the "a" that starts the unknown name.
    dialog.formulaEdit(2)->setText(QStringLiteral("n1 + abc"));
    dialog.accept();
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(dialog.errorText().startsWith(QStringLiteral("Формула 3, позиция 6:"))) << dialog.errorText().toStdString();

    dialog.formulaEdit(2)->setText(QStringLiteral("SQRT(n5)"));
    // Only once all three formulas read does accept emit accepted, once, and the previous error
    // text is cleared.
    dialog.accept();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(dialog.errorText().isEmpty());
}

TEST(FormShredding, ResultTakesTheFieldsAsTypedAndDigitsWithinOneToFive)
{
    TFormShredding dialog(sampleSettings());
    dialog.formulaEdit(0)->setText(QStringLiteral("  (n1 + ")); // no validation of the text
    dialog.formulaEdit(2)->clear();
    // QSpinBox clamps setValue to its range, so 9 becomes 5 and 0 becomes 1; result() reads the
    // clamped values, giving {5, 1, 3}.
    dialog.digitsEdit(0)->setValue(9);
    dialog.digitsEdit(1)->setValue(0);
    dialog.digitsEdit(2)->setValue(3);
    const ShreddingSettings r = dialog.result();
    EXPECT_EQ(r.formulas[0], QStringLiteral("  (n1 + "));
    EXPECT_EQ(r.formulas[1], QStringLiteral("n1*p1/7"));
    EXPECT_EQ(r.formulas[2], QString());
    EXPECT_EQ(r.digits, (std::array<int, 3>{5, 1, 3}));

    // Opened on counts outside the range (a settings file edited by hand).
    ShreddingSettings odd = sampleSettings();
    // Values outside 1..5 given to the constructor are clamped the same way when loaded into the
    // spin boxes: {0, 7, 2} becomes {1, 5, 2}.
    odd.digits = {0, 7, 2};
    TFormShredding clamped(odd);
    EXPECT_EQ(clamped.result().digits, (std::array<int, 3>{1, 5, 2}));
}

// ------------------------------------------------------------ the command

class FormShreddingCommand : public ::testing::Test {
protected:
    // Builds a full main window on a temporary copy of the archive; every message is recorded and
    // answered No, and ending the program is replaced by a no-op.
    void SetUp() override
    {
        test::keepStartOffline(m_dir);
        m_dir.copyArchive();
        TFormMain::StartOptions options;
        options.dataDir = m_dir.path();
        m_window = std::make_unique<TFormMain>(options);
        m_window->host().setAnswerer([this](MessageKind, const QString& text, bool) {
            m_messages.append(text);
            return false;
        });
        m_window->setProgramEnder([] {});
        m_window->runStartupNow();
        // Lets events queued during startup run before a test triggers the command.
        QCoreApplication::processEvents();
    }
    // Clears the dialog runner so a test's lambda, which captures test locals, is not used after
    // the test ends.
    void TearDown() override { setDialogRunner({}); }

    // Texts of the statistics view's method entries, used to see method names rebuilt from the
    // formulas.
    QStringList chooserTexts() const
    {
        QStringList texts;
        for (const StatChooserEntry& e : m_window->statisticsTab()->view().statEntries())
            texts.append(e.text);
        return texts;
    }

    test::TempDir m_dir;
    std::unique_ptr<TFormMain> m_window;
    // Every message the window shows; the command tests expect it to stay empty.
    QStringList m_messages;
};

TEST_F(FormShreddingCommand, CaptionHintAndMenu)
{
    QAction* a = m_window->actions().action(QStringLiteral("EditShredding"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(withoutMnemonic(a->text()), QStringLiteral("Формулы шинковки..."));
    EXPECT_EQ(a->statusTip(), QStringLiteral("Редактирование формул для методов шинковки"));
    auto* menu = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("mnProgram"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(a));
    // Enabled while idle; inside the BusyScope below the same command must report disabled.
    EXPECT_TRUE(m_window->actions().enabledNow(QStringLiteral("EditShredding")));
    {
        BusyScope busy(m_window->workspace().busyState(), m_window->host());
        EXPECT_FALSE(m_window->actions().enabledNow(QStringLiteral("EditShredding")));
    }
}

TEST_F(FormShreddingCommand, OkWritesTheFormulasAndRenamesTheMethods)
{
    int shown = 0;
    // The runner takes the place of running the dialog modally: it edits the open form and returns
    // the result code as if OK were pressed.
    setDialogRunner([&](QDialog& dialog) {
        auto* form = dynamic_cast<TFormShredding*>(&dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(QDialog::Rejected);
        ++shown;
        // Opened on the registry's values.
        EXPECT_EQ(form->formulaEdit(0)->text(), QStringLiteral("(n1+n2+n3)/(n4+n5)"));
        EXPECT_EQ(form->digitsEdit(0)->value(), 2);
        form->formulaEdit(0)->setText(QStringLiteral("n1/7"));
        form->digitsEdit(0)->setValue(3);
        form->formulaEdit(2)->setText(QStringLiteral("t1+n2"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(m_window->actions().trigger(QStringLiteral("EditShredding")));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    const TStatList& list = m_window->workspace().statList();
    EXPECT_EQ(list.Formula1, QStringLiteral("n1/7"));
    EXPECT_EQ(list.Formula1Digits, 3);
    // Formula 2 was not edited, so it keeps the value the dialog was opened on.
    EXPECT_EQ(list.Formula2, QStringLiteral("(n4+n5)/(n1+n2+n3)"));
    EXPECT_EQ(list.Formula3, QStringLiteral("t1+n2"));
    // Reads the ini file the workspace uses, to prove OK also saves the new values, not only
    // changes memory.
    const IniStore ini(m_window->workspace().paths().ini);
    EXPECT_EQ(ini.readString(QStringLiteral("SHREDDING"), QStringLiteral("Formula1")), QStringLiteral("n1/7"));
    EXPECT_EQ(ini.readInt(QStringLiteral("SHREDDING"), QStringLiteral("Formula1Digits"), 0), 3);
    const QStringList texts = chooserTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("{ shr } Метод шинковки 1: n1/7 [ SNG ]"))) << texts.join(u'|').toStdString();
    // t1 reads the draw before the previous one: that method has no norm.
    EXPECT_TRUE(texts.contains(QStringLiteral("{ shr } Метод шинковки 3: t1+n2 [ SG ]")));
    // The old text of method 1 is gone, so the entry was renamed rather than a new one added.
    EXPECT_FALSE(texts.contains(QStringLiteral("{ shr } Метод шинковки 1: (n1+n2+n3)/(n4+n5) [ SNG ]")));
}

TEST_F(FormShreddingCommand, CancelChangesNothing)
{
    const QStringList before = chooserTexts();
    // Raw bytes of the settings file before the command, so any rewrite on Cancel, even with the
    // same values, would show.
    const QByteArray iniBefore = m_dir.read(QStringLiteral("Zircon_5x69.ini"));
    // The runner edits the fields and then returns Rejected, so Cancel must drop edits that were
    // really made.
    setDialogRunner([](QDialog& dialog) {
        if (auto* form = dynamic_cast<TFormShredding*>(&dialog)) {
            form->formulaEdit(1)->setText(QStringLiteral("n1"));
            form->digitsEdit(1)->setValue(5);
        }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(m_window->actions().trigger(QStringLiteral("EditShredding")));
    const TStatList& list = m_window->workspace().statList();
    EXPECT_EQ(list.Formula2, QStringLiteral("(n4+n5)/(n1+n2+n3)"));
    EXPECT_EQ(list.Formula2Digits, 2);
    EXPECT_EQ(chooserTexts(), before);
    EXPECT_EQ(m_dir.read(QStringLiteral("Zircon_5x69.ini")), iniBefore);
    EXPECT_TRUE(m_messages.isEmpty());
}

}  // namespace zircon
