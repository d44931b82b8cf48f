// Qt's own texts in the interface language: the standard buttons of the
// dialogs and of the message boxes, which the program never names itself.
#include <gtest/gtest.h>

#include <QDialogButtonBox>

#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

#include "ui/main/QtTranslations.h"

namespace zircon {
namespace {

TEST(QtTranslations, StandardButtonsSpeakRussian)
{
    // The test program installs the catalogue as the program does; a second
    // install of the same catalogue changes nothing.
    ASSERT_TRUE(installQtTranslations());
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                         | QDialogButtonBox::No);
    struct Case {
        QDialogButtonBox::StandardButton button;
        const char* english;
    };
    const Case cases[] = {{QDialogButtonBox::Cancel, "Cancel"}, {QDialogButtonBox::Yes, "Yes"},
                          {QDialogButtonBox::No, "No"}};
    for (const Case& c : cases) {
        QString text = box.button(c.button)->text();
        text.remove(u'&');
        EXPECT_NE(text, QString::fromLatin1(c.english));
        // Cyrillic letters only: no English left.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.script() == QChar::Script_Cyrillic; }))
            << text.toStdString();
    }
    QString cancel = box.button(QDialogButtonBox::Cancel)->text();
    EXPECT_EQ(cancel.remove(u'&'), QStringLiteral("Отмена"));
}

TEST(QtTranslations, AMissingCatalogueChangesNothing)
{
    EXPECT_FALSE(installQtTranslations(QStringLiteral("xx")));
}

}  // namespace
}  // namespace zircon
