#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "ui/SampleWindow.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/WrappingTabs.h"

namespace zircon {
namespace {

struct Shown {
    int rows = 0;
    QStringList cut;  // captions narrower than their text, or outside the pages
    QStringList captions;
};

// What the pages' captions look like: each whole and inside the page
// control, in how many rows.
Shown shownCaptions(const WrappingTabs& tabs)
{
    Shown s;
    QList<int> tops;
    for (int i = 0; i < tabs.pages()->count(); ++i) {
        const QToolButton* b = tabs.captionButton(i);
        if (!b || !tabs.pages()->isTabVisible(i))
            continue;
        s.captions << b->text();
        if (b->isHidden() || b->width() < b->sizeHint().width() || b->geometry().right() >= tabs.width())
            s.cut << b->text();
        const int top = b->geometry().top();
        if (!tops.contains(top))
            tops << top;
    }
    s.rows = static_cast<int>(tops.size());
    return s;
}

}  // namespace

// Ten page captions never scroll out of sight nor lose letters: where one
// row does not hold them they take a second.
TEST(WrappingTabs, EveryPageCaptionIsWholeAtAnyWidth)
{
    test::SampleWindow w;
    WrappingTabs& tabs = *w->rightPagesBox();
    w->show();
    struct Case {
        int width;
        int height;
    };
    int narrowRows = 0;
    for (const Case c : {Case{1024, 600}, Case{1600, 1000}, Case{700, 500}}) {
        SCOPED_TRACE(c.width);
        w->resize(c.width, c.height);
        QApplication::processEvents();
        const Shown s = shownCaptions(tabs);
        EXPECT_FALSE(s.captions.isEmpty());
        EXPECT_TRUE(s.cut.isEmpty()) << s.cut.join(u',').toStdString();
        if (c.width == 700)
            narrowRows = s.rows;
    }
    EXPECT_GE(narrowRows, 2) << "a narrow window wraps the captions";
}

// The captions follow the page control: a page hidden by its command loses
// its caption, a click on a caption shows its page, and only its caption is
// marked.
TEST(WrappingTabs, TheCaptionsFollowThePages)
{
    test::SampleWindow w;
    WrappingTabs& tabs = *w->rightPagesBox();
    w->show();
    QApplication::processEvents();
    QTabWidget& pages = *tabs.pages();
    const int card = [&] {
        for (int i = 0; i < pages.count(); ++i)
            if (pages.tabText(i).remove(u'&') == QStringLiteral("Карта"))
                return i;
        return -1;
    }();
    ASSERT_GE(card, 0);
    ASSERT_NE(tabs.captionButton(card), nullptr);
    EXPECT_EQ(tabs.captionButton(card)->text(), pages.tabText(card));
    const bool before = pages.isTabVisible(card);
    for (bool expected : {!before, before}) {
        ASSERT_TRUE(w->actions().trigger(QStringLiteral("TabCard")));
        QApplication::processEvents();
        ASSERT_EQ(pages.isTabVisible(card), expected);
        EXPECT_EQ(tabs.captionButton(card)->isVisibleTo(&tabs), expected);
    }
    ASSERT_TRUE(pages.isTabVisible(card));
    tabs.captionButton(card)->click();
    EXPECT_EQ(pages.currentIndex(), card);
    for (int i = 0; i < pages.count(); ++i)
        EXPECT_EQ(tabs.captionButton(i)->isChecked(), i == card) << i;
    pages.setCurrentIndex(0);
    EXPECT_TRUE(tabs.captionButton(0)->isChecked());
    EXPECT_FALSE(tabs.captionButton(card)->isChecked());
    // A click on the page already shown keeps it marked.
    tabs.captionButton(0)->click();
    EXPECT_TRUE(tabs.captionButton(0)->isChecked());
}

}  // namespace zircon
