#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSplitter>

#include "ui/widgets/StoredPaneHeight.h"

namespace zircon {
namespace {

// A splitter shown at the sizes a page goes through: none yet, too small for
// the stored height, then large enough.
struct Split {
    // As the pages lay out: the pane that takes the growth stretches.
    explicit Split(bool lowerStretches = false)
    {
        splitter.setChildrenCollapsible(false);
        splitter.addWidget(upper);
        splitter.addWidget(lower);
        splitter.setStretchFactor(0, lowerStretches ? 0 : 1);
        splitter.setStretchFactor(1, lowerStretches ? 1 : 0);
        upper->setMinimumHeight(1);
        lower->setMinimumHeight(1);
    }
    void resize(int height)
    {
        splitter.resize(300, height);
        splitter.show();
        QApplication::processEvents();
    }
    int lowerHeight() const { return splitter.sizes().at(1); }

    QSplitter splitter{Qt::Vertical};
    QLabel* upper = new QLabel;
    QLabel* lower = new QLabel;
};

TEST(StoredPaneHeight, WaitsForASizeThatHoldsItThenAppliesItOnce)
{
    Split s;
    auto* stored = new StoredPaneHeight(&s.splitter, s.lower, 40);
    stored->set(150);
    EXPECT_EQ(stored->height(), 150) << "reported while it waits";

    s.resize(150);  // no room for the upper pane's 40 above it
    EXPECT_EQ(stored->height(), 150);
    EXPECT_NE(s.lowerHeight(), 150);

    s.resize(400);
    EXPECT_EQ(s.lowerHeight(), 150);
    EXPECT_EQ(stored->height(), s.lower->height());

    // Applied once: the user's later drag is not undone by a resize.
    s.splitter.setSizes({300, 100});
    s.resize(420);
    EXPECT_NE(s.lowerHeight(), 150);
}

TEST(StoredPaneHeight, AFitMayGiveTheLowerPaneMore)
{
    Split s(true);
    // The upper pane never takes more than 100.
    auto* stored = new StoredPaneHeight(&s.splitter, s.lower, 40,
                                        [](int total, int wanted) { return std::max(wanted, total - 100); });
    stored->set(50);
    s.resize(400);
    EXPECT_EQ(s.lowerHeight(), 400 - s.splitter.handleWidth() - 100);
}

}  // namespace
}  // namespace zircon
