/*
 * Keeps a row of checkable caption buttons, laid out in a flow layout, in step with a QTabWidget
 * whose own tab bar takes no room. The silent bar calls sync on every tab insertion, removal and
 * layout change. The page control's currentChanged and the widget's show event call it too. sync
 * grows or shrinks the button list to the page count, then copies each page's text, icon, tooltip,
 * visibility and current state onto its button. A button click selects its page by index and syncs
 * again.
 */
#include "ui/widgets/WrappingTabs.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "ui/widgets/FlowLayout.h"

namespace zircon {

namespace {

// The page control's own tab bar, laid out but taking no room: it still
// tells when pages come, go, show, hide or change their captions.
class SilentTabBar : public QTabBar {
public:
    explicit SilentTabBar(std::function<void()> changed) : m_changed(std::move(changed)) {}

    // A zero size hint keeps the bar from taking any height in the tab widget, while it stays in
    // place to report changes.
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void tabInserted(int index) override
    {
        QTabBar::tabInserted(index);
        // The callback runs after the base handler, so the page control already reflects the
        // change when sync reads it.
        m_changed();
    }
    void tabRemoved(int index) override
    {
        QTabBar::tabRemoved(index);
        m_changed();
    }
    void tabLayoutChange() override
    {
        QTabBar::tabLayoutChange();
        m_changed();
    }

private:
    std::function<void()> m_changed;
};

// A QTabWidget that takes the silent bar (setTabBar is only open to
// subclasses).
class PagesWithSilentBar : public QTabWidget {
public:
    PagesWithSilentBar(QWidget* parent, std::function<void()> changed) : QTabWidget(parent)
    {
        setTabBar(new SilentTabBar(std::move(changed)));
    }
};

}  // namespace

WrappingTabs::WrappingTabs(QWidget* parent) : QWidget(parent)
{
    m_captions = new QWidget(this);
    m_captions->setObjectName(QStringLiteral("pageCaptions"));
    m_flow = new FlowLayout(m_captions);
    // The lambda can fire while PagesWithSilentBar is still being constructed, before m_pages is
    // assigned; sync's null check covers that window.
    m_pages = new PagesWithSilentBar(this, [this] { sync(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_captions);
    // Stretch 1 gives the pages all spare height; the captions take only the height their rows
    // need.
    column->addWidget(m_pages, 1);
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { sync(); });
}

QToolButton* WrappingTabs::captionButton(int index) const
{
    // Negative indexes give null as well as indexes past the last page.
    return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

void WrappingTabs::showEvent(QShowEvent* event)
{
    // Syncing before the base handler makes the captions match the pages when the widget appears.
    sync();
    QWidget::showEvent(event);
}

int WrappingTabs::oneRowWidth() const
{
    return m_flow->sizeHint().width();
}

void WrappingTabs::sync()
{
    if (!m_pages)
        return;  // the page control is being made
    const int count = m_pages->count();
    // Buttons are only appended or removed at the end, so the index each click handler captures
    // stays its position in m_buttons. After a page is removed from the middle, the loop below
    // recopies the captions, so each remaining button takes those of the page now at its position.
    while (static_cast<int>(m_buttons.size()) < count) {
        auto* button = new QToolButton(m_captions);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const int index = static_cast<int>(m_buttons.size());
        connect(button, &QToolButton::clicked, this, [this, index] {
            m_pages->setCurrentIndex(index);
            sync();  // a click on the current page's caption keeps it checked
        });
        m_flow->addWidget(button);
        m_buttons.push_back(button);
    }
    while (static_cast<int>(m_buttons.size()) > count) {
        QToolButton* button = m_buttons.back();
        m_buttons.pop_back();
        m_flow->removeWidget(button);
        // Hiding takes the button out of view at once, since deleteLater waits for the event loop.
        button->hide();
        button->deleteLater();
    }
    for (int i = 0; i < count; ++i) {
        QToolButton* button = m_buttons[static_cast<size_t>(i)];
        button->setText(m_pages->tabText(i));
        button->setIcon(m_pages->tabIcon(i));
        button->setToolTip(m_pages->tabToolTip(i));
        button->setChecked(i == m_pages->currentIndex());
        button->setVisible(m_pages->isTabVisible(i));
    }
}

}  // namespace zircon
