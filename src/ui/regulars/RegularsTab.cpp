/*
 * Builds the regulars page: a list view over RegularsModel with fixed, non-clickable headings and
 * multi-row selection. Its pop-up menu is the actions passed in. selectedRows and focusedRow map
 * view rows back to source rows, which are the regulars' own indices that RegularsCommands hands
 * to the session.
 */
#include "ui/regulars/RegularsTab.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "shell/Workspace.h"
#include "ui/regulars/RegularsModel.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {

namespace {

constexpr int kCommentColumnWidth = 220;
constexpr int kCombColumnWidth = 160;
constexpr int kNumberColumnWidth = 60;

}  // namespace

RegularsTab::RegularsTab(Workspace& workspace, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsTables"));
    m_model = new RegularsModel(workspace.regularCommands(), this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvTables"));
    m_list->setSourceModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The regulars stay in the order they were made: the list never sorts.
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnWidth(RegularColComment, kCommentColumnWidth);
    // The start and current columns hold whole combinations, so they get the wider width.
    m_list->setColumnWidth(RegularColStart, kCombColumnWidth);
    m_list->setColumnWidth(RegularColStep, kNumberColumnWidth);
    m_list->setColumnWidth(RegularColCurrent, kCombColumnWidth);
    m_list->setColumnWidth(RegularColStakes, kNumberColumnWidth);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void RegularsTab::setPopupActions(const QList<QAction*>& actions)
{
    m_list->addActions(actions);
}

void RegularsTab::refresh()
{
    m_model->refresh();
}

std::vector<int> RegularsTab::selectedRows() const
{
    // Source rows, so the result indexes the regulars and not the view.
    return m_list->selectedSourceRows();
}

int RegularsTab::focusedRow() const
{
    // The view row of the current index is mapped to its source row. With no current index the
    // result is -1, and RegularsCommands then disables the stake command.
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? m_list->sourceRow(current.row()) : -1;
}

}  // namespace zircon
