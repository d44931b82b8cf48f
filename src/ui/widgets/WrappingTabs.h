#pragma once
// A page control whose tab captions wrap into further rows when the pages
// are narrower than the captions in one row: every caption stays whole at
// any width. The pages themselves are an ordinary QTabWidget (`pages()`),
// so whatever adds, hides, removes or chooses pages works on it as usual;
// the captions follow it.
#include <QWidget>

#include <vector>

class QTabWidget;
class QToolButton;

namespace zircon {

class FlowLayout;

class WrappingTabs : public QWidget {
public:
    explicit WrappingTabs(QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    // The caption button of the page at `index`; null past the last page.
    QToolButton* captionButton(int index) const;
    // The width the captions take in one row.
    int oneRowWidth() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the buttons match the pages: one per page, shown when its page
    // is, the current one checked.
    void sync();

    QTabWidget* m_pages = nullptr;
    QWidget* m_captions = nullptr;
    FlowLayout* m_flow = nullptr;
    std::vector<QToolButton*> m_buttons;
};

}  // namespace zircon
