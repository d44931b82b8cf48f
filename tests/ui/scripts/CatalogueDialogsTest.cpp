/*
 * Checks two catalogue dialogs against a FakeHost that collects their messages. It covers the
 * script properties dialog's checks, the properties it returns and its read-only form, and the
 * ratings list dialog with its copy.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Error.h"
#include "support/FakeHost.h"
#include "ui/widgets/ListCopy.h"
#include "ui/scripts/TFormScriptProps.h"
#include "ui/scripts/TFormScriptRates.h"
#include "ui/widgets/TRSortListView.h"

using namespace zircon;
using zircon::test::FakeHost;

TEST(TFormScriptProps, ChecksTitleFreeTitleAndAuthorInThatOrder)
{
    FakeHost host;
    ScriptProperties start;
    start.id = 7;
    start.authorName = QStringLiteral("Иван");
    // The id and language are set only to show that the dialog passes them through unchanged.
    start.language = 1033;
    // false opens the dialog editable; the read-only test passes true.
    TFormScriptProps dialog(start, false, host);
    int checks = 0;
    bool free = false;
    bool failing = false;
    // The title check receives the script id and the trimmed title and counts its calls. It throws
    // when failing is set and otherwise reports whether the title is free.
    dialog.setTitleCheck([&](int id, const QString& title) {
        ++checks;
        EXPECT_EQ(id, 7);
        EXPECT_EQ(title, QStringLiteral("Название"));
        if (failing)
            throw Error(QStringLiteral("нет связи"));
        return free;
    });
    struct Step {
        const char* title;
        const char* author;
        bool free;
        bool failing;
        const char* message;  // the start of the box; nullptr: accepted
    };
    const Step steps[] = {
        {"   ", "Иван", true, false, "Название сценария должно быть указано обязательно!"},
        {" Название ", "Иван", false, false, "Сценарий с таким названием уже существует!"},
        {" Название ", "Иван", true, true, "Ошибка проверки уникальности online-сценария!"},
        {" Название ", "  ", true, false, "Имя автора должно быть указано обязательно!"},
        {" Название ", " Пётр ", true, false, nullptr},
    };
    // Each step reuses the dialog; messages and the result are reset first, so a step is judged
    // only by its own accept().
    for (const Step& s : steps) {
        host.messages.clear();
        dialog.titleEdit()->setText(QString::fromUtf8(s.title));
        dialog.authorEdit()->setText(QString::fromUtf8(s.author));
        free = s.free;
        failing = s.failing;
        dialog.setResult(QDialog::Rejected);
        // accept() checks for a blank title, then runs the title check, then checks the author.
        // The first failure shows one message and leaves the result Rejected.
        dialog.accept();
        if (s.message) {
            ASSERT_EQ(host.messages.size(), 1u) << s.message;
            EXPECT_TRUE(host.messages[0].text.startsWith(QString::fromUtf8(s.message))) << s.message;
            EXPECT_EQ(dialog.result(), int(QDialog::Rejected)) << s.message;
        } else {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        }
    }
    // Four of the five steps reach the title check; the blank title is refused before it.
    EXPECT_EQ(checks, 4) << "no request for an empty title";
    // The accepted properties hold the trimmed title and author and keep the id and language from
    // start.
    const ScriptProperties p = dialog.properties();
    EXPECT_EQ(p.id, 7);
    EXPECT_EQ(p.title, QStringLiteral("Название"));
    EXPECT_EQ(p.authorName, QStringLiteral("Пётр"));
    EXPECT_EQ(p.language, 1033);
    EXPECT_TRUE(p.isPublic);
    EXPECT_FALSE(p.universal);
}

TEST(TFormScriptProps, ReadOnlyShowsWithoutSending)
{
    FakeHost host;
    ScriptProperties p;
    p.title = QStringLiteral("t");
    TFormScriptProps dialog(p, true, host);
    EXPECT_TRUE(dialog.titleEdit()->isReadOnly());
    EXPECT_TRUE(dialog.authorEdit()->isReadOnly());
    // A read-only dialog has no OK button, so it cannot be accepted.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok), nullptr);
}

TEST(TFormScriptRates, ListsTheRatingsAndCopiesThem)
{
    FakeHost host;
    // Each rating is six texts; the second row leaves four of them empty, so blanks are listed
    // too.
    TFormScriptRates dialog({{QStringLiteral("Иван"), QStringLiteral("5"), QStringLiteral("2026-01-02 03:04:05"),
                              QStringLiteral("Zircon_5x69"), QStringLiteral("1.0.0"), QStringLiteral("хорошо")},
                             {QStringLiteral("Пётр"), QStringLiteral("2"), QString(), QString(), QString(), QString()}},
                            host, nullptr);
    TRSortListView* list = dialog.list();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Комментарии"));
    // Copying all rows yields the tab-separated header line followed by each row.
    list->selectAll();
    const QString text = selectedRowsText(*list);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Имя\tОценка\tДата\tПрограмма\tВерсия\tКомментарии\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Иван\t5\t2026-01-02 03:04:05\tZircon_5x69\t1.0.0\tхорошо")));
    EXPECT_FALSE(list->actions().isEmpty()) << "the list has its copy command";
}
