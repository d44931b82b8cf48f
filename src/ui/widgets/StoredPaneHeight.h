#pragma once
// The height of a splitter's lower pane as the form-state file keeps it. A
// stored height cannot be applied before the splitter has a real size, so it
// waits, and is applied at the first size that holds it with room for the
// upper pane's minimum; until then it is what the page reports.
#include <QObject>

#include <functional>

class QSplitter;
class QWidget;

namespace zircon {

class StoredPaneHeight : public QObject {
public:
    // `fit` may give the lower pane more than asked, from the room there is
    // (total) and the height asked (wanted); by default it gets what is asked.
    using Fit = std::function<int(int total, int wanted)>;

    StoredPaneHeight(QSplitter* splitter, QWidget* lower, int minUpper, Fit fit = {});

    void set(int height);
    int height() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QSplitter* m_splitter;
    QWidget* m_lower;
    int m_minUpper;
    Fit m_fit;
    int m_pending = -1;
};

}  // namespace zircon
