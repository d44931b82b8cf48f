/*
 * Builds the rating page, a sortable list view over RatingsModel. The sort mark starts at the
 * workspace's stored column and direction. Column widths are fixed for the key and measured from
 * the captions for the figures. A double click on a row goes to an optional hook. Pop-up actions
 * are attached straight to the list. refresh reloads the model first, then puts the sort mark back
 * where the workspace says it is.
 */
#include "ui/ratings/RatingsTab.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Format.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"
#include "ui/ratings/RatingsModel.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

constexpr int kKeyColumnWidth = 320;
constexpr int kNumberColumnWidth = 72;
// Room for the sort mark beside a caption.
constexpr int kHeadingPadding = 28;

}  // namespace

RatingsTab::RatingsTab(Workspace& workspace, QWidget* parent) : QWidget(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("tsRatings"));
    m_model = new RatingsModel(workspace, this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvRatings"));
    m_list->setSourceModel(m_model);
    m_list->setSortedByOwner(true);
    m_list->setSortState(workspace.ratingsSortColumn(), workspace.ratingsDescending());
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnWidth(RatingColKey, kKeyColumnWidth);
    // A number column is as wide as its caption needs, and never narrower
    // than a figure such as "-12345.67".
    const QStringList captions = ratingColumnCaptions();
    const QFontMetrics metrics = m_list->header()->fontMetrics();
    // Worked example: a caption 30 px wide plus 28 px padding gives 58, so the 72 px minimum wins.
    // A 100 px caption gives 128.
    for (int c = RatingColStakes; c < kRatingColumns; ++c)
        m_list->setColumnWidth(c, std::max(kNumberColumnWidth, metrics.horizontalAdvance(captions[c]) + kHeadingPadding));
    // The verdict is words, not a figure.
    m_list->setColumnWidth(RatingColVerdict,
                           metrics.horizontalAdvance(chanceVerdict(1.0, kDefaultSignificanceLevel)) + kHeadingPadding);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click on empty space gives an invalid index and does not fire the hook.
        if (index.isValid() && m_rowActivated)
            m_rowActivated();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void RatingsTab::setPopupActions(const QList<QAction*>& actions)
{
    m_list->addActions(actions);
}

void RatingsTab::refresh()
{
    m_model->refresh();
    // Signals are blocked while the mark is set, so a change that came from the workspace does not
    // come back as a signal from the list.
    m_list->blockSignals(true);
    m_list->setSortState(m_ws.ratingsSortColumn(), m_ws.ratingsDescending());
    m_list->blockSignals(false);
}

std::vector<int> RatingsTab::selectedRows() const
{
    // Returned as rows of the source model, not view rows, so they index the rating directly.
    return m_list->selectedSourceRows();
}

QString RatingsTab::panelText() const
{
    return fmt(zircon::tr("Рейтинг: %d"), m_ws.ratings().count());
}

}  // namespace zircon
