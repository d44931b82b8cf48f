/*
 * Holds a pending lower-pane height for a two-pane splitter and applies it once the splitter is
 * big enough. set stores the height and tries at once. While a height is pending, the event filter
 * retries after each splitter resize, and apply clears the pending value once it has set the
 * sizes.
 */
#include "ui/widgets/StoredPaneHeight.h"

#include <QEvent>
#include <QSplitter>

#include <algorithm>

namespace zircon {

StoredPaneHeight::StoredPaneHeight(QSplitter* splitter, QWidget* lower, int minUpper, Fit fit)
    : QObject(splitter), m_splitter(splitter), m_lower(lower), m_minUpper(minUpper), m_fit(std::move(fit))
{
    m_splitter->installEventFilter(this);
}

void StoredPaneHeight::set(int height)
{
    // A negative height is stored as 0, so -1 remains the only "nothing pending" mark.
    m_pending = std::max(height, 0);
    apply();
}

int StoredPaneHeight::height() const
{
    return m_pending >= 0 ? m_pending : m_lower->height();
}

bool StoredPaneHeight::eventFilter(QObject* watched, QEvent* event)
{
    // After the splitter has shared out its new size: sizes set before that
    // would be shared out again.
    if (watched == m_splitter && event->type() == QEvent::Resize && m_pending >= 0)
        QMetaObject::invokeMethod(this, &StoredPaneHeight::apply, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void StoredPaneHeight::apply()
{
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
    // With minUpper 100, a pending 200 waits while the panes total 250 and applies at 300, giving
    // sizes 100 and 200. A splitter without exactly two panes counts as total 0 and never applies.
    if (m_pending < 0 || total < m_pending + m_minUpper)
        return;
    const int lower = m_fit ? m_fit(total, m_pending) : m_pending;
    m_splitter->setSizes({total - lower, lower});
    m_pending = -1;
}

}  // namespace zircon
