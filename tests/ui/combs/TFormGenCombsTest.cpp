/*
 * Checks the TFormGenCombs dialog: the captions of its five modes and hints, which input fields
 * each mode enables, how setSettings loads stored values, how accept() checks typed numbers, and
 * how the file button asks for a file. Numbers typed in modes 1 to 3 are checked on accept; a bad
 * word keeps the dialog open with that word selected and named in an error label. File choices go
 * through the file-dialog answerer hook, so no real dialog appears. TearDown clears that hook so
 * that one test's fake answerer never reaches the next test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/widgets/FileDialogs.h"
#include "ui/combs/TFormGenCombs.h"

namespace zircon {
namespace {

class TFormGenCombsTest : public ::testing::Test {
protected:
    // An empty function clears the hook that FileDialogTest installs in
    // FileButtonAsksForACombinationFile.
    void TearDown() override { setFileDialogAnswerer({}); }
};

TEST_F(TFormGenCombsTest, CaptionsAndHints)
{
    TFormGenCombs d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Создание нового списка комбинаций"));
    const QStringList modes{QStringLiteral("Полный список (все возможные для данного лото варианты)"),
                            QStringLiteral("Мои числа - должно присутствовать любое из указанных"),
                            QStringLiteral("Мои числа - комбинации только из списка указанных"),
                            QStringLiteral("Мои числа - исключить комбинации с любым из указанных"),
                            QStringLiteral("Загрузить список из заранее подготовленного CSV-файла")};
    // The combo entries must match in count and order, since mode() returns the selected index.
    ASSERT_EQ(d.modeBox()->count(), modes.size());
    for (int i = 0; i < modes.size(); ++i)
        EXPECT_EQ(d.modeBox()->itemText(i), modes[i]) << i;
    EXPECT_EQ(d.parameterEdit()->toolTip(),
              QStringLiteral("Список \"моих чисел\" через точку с запятой или имя файла для режима \"Загрузка из файла\""));
    EXPECT_EQ(d.fileButton()->text(), QStringLiteral("..."));
    EXPECT_EQ(d.fileButton()->toolTip(), QStringLiteral("Выбор файла"));
    EXPECT_EQ(d.defaultBox()->text(), QStringLiteral("Сохранить эти параметры для генерации комбинаций \"по умолчанию\""));
    EXPECT_EQ(d.okButton()->toolTip(), QStringLiteral("Создать список возможных комбинаций"));
}

TEST_F(TFormGenCombsTest, FieldsFollowTheMode)
{
    TFormGenCombs d;
    struct Case {
        int mode;
        bool text;
        bool file;
    };
    // Mode 0 needs no parameter, modes 1 to 3 take typed numbers, and only mode 4 also enables the
    // file button.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, true, false}, {4, true, true}};
    for (const Case& c : cases) {
        d.modeBox()->setCurrentIndex(c.mode);
        EXPECT_EQ(d.mode(), c.mode);
        EXPECT_EQ(d.parameterEdit()->isEnabled(), c.text) << c.mode;
        EXPECT_EQ(d.fileButton()->isEnabled(), c.file) << c.mode;
    }
}

TEST_F(TFormGenCombsTest, OpensOnTheStoredSettingsWithTheBoxUnticked)
{
    TFormGenCombs d;
    // The box is ticked first, so the check below shows that setSettings unticks it.
    d.defaultBox()->setChecked(true);
    d.setSettings(2, QStringLiteral("1;2;3;4;5;6"));
    EXPECT_EQ(d.modeBox()->currentIndex(), 2);
    EXPECT_EQ(d.parameter(), QStringLiteral("1;2;3;4;5;6"));
    EXPECT_FALSE(d.storeAsDefault());
    EXPECT_TRUE(d.parameterEdit()->isEnabled());
    EXPECT_FALSE(d.fileButton()->isEnabled());

    // A mode byte from elsewhere generates the full set, and shows as it.
    d.setSettings(9, QString());
    EXPECT_EQ(d.mode(), 0);
    EXPECT_FALSE(d.parameterEdit()->isEnabled());
}

// A typo among my numbers keeps the dialog open on what was typed: the
// mode, every number, and the wrong word selected with the reason beside it.
TEST_F(TFormGenCombsTest, ATypoKeepsTheDialogOpenWithTheWrongNumberMarked)
{
    TFormGenCombs d;
    d.setSettings(1, QStringLiteral("7;8"));
    // The dialog is shown so that isVisible tells whether accept() closed it.
    d.show();
    // The tenth word is "1O" with a letter, not "10"; the space before it is part of the typed
    // text.
    const QString typed = QStringLiteral("1;2;3;4;5;6;7;8;9; 1O;11;12");
    struct Case {
        int mode;
        QString text;
        QString marked;  // empty: accepted
    };
    // The cases show that commas also split words ("x7" is marked), that empty words and spaces
    // around numbers are accepted, and that mode 4 does not check the text.
    const Case cases[] = {
        {2, typed, QStringLiteral("1O")},
        {3, QStringLiteral("5,x7,9"), QStringLiteral("x7")},
        {1, QStringLiteral("1;;2; 3 ;"), QString()},
        {4, QStringLiteral("1O"), QString()},  // a file name is read when the list loads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        d.modeBox()->setCurrentIndex(c.mode);
        d.parameterEdit()->setText(c.text);
        // Each accept starts from Rejected, so an Accepted left from an earlier case cannot pass a
        // failing one.
        d.setResult(QDialog::Rejected);
        d.accept();
        if (c.marked.isEmpty()) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(d.errorLabel()->isHidden());
            // A successful accept hides the dialog, so it is shown again for the next case.
            d.show();
            continue;
        }
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays";
        EXPECT_EQ(d.mode(), c.mode);
        // The typed text is kept exactly, not cleaned up.
        EXPECT_EQ(d.parameter(), c.text);
        // The offending word is selected in the edit.
        EXPECT_EQ(d.parameterEdit()->selectedText(), c.marked);
        EXPECT_FALSE(d.errorLabel()->isHidden());
        // The error label names the offending word so the user can find it.
        EXPECT_TRUE(d.errorLabel()->text().contains(c.marked)) << d.errorLabel()->text().toStdString();
    }
}

TEST_F(TFormGenCombsTest, FileButtonAsksForACombinationFile)
{
    std::vector<FileDialogRequest> requests;
    QString answer = QStringLiteral("/data/my.lcv");
    // Each request is recorded, and the current value of `answer` is returned, so the test can
    // change it between clicks.
    setFileDialogAnswerer([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer;
    });
    TFormGenCombs d;
    // The field starts with other text so that the chosen path visibly replaces it.
    d.setSettings(4, QStringLiteral("old.lcv"));
    d.fileButton()->click();
    ASSERT_EQ(requests.size(), 1u);
    // An open dialog, not a save dialog, filtered to .lcv files with lcv added when no suffix is
    // typed.
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[0].filter, QStringLiteral("Файлы комбинаций (*.lcv)"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("lcv"));
    EXPECT_EQ(d.parameter(), QStringLiteral("/data/my.lcv"));

    // An empty answer counts as a cancelled dialog.
    answer.clear();  // cancelled: the field keeps its text
    d.fileButton()->click();
    EXPECT_EQ(d.parameter(), QStringLiteral("/data/my.lcv"));
}

}  // namespace
}  // namespace zircon
