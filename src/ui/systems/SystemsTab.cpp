/*
 * Builds the systems page: the model feeds a sortable list view, which gets its starting sort,
 * column widths, the pop-up menu's actions and a double-click hook. Selection queries map the
 * view's rows back to model rows and skip rows whose id is not positive, such as the placeholder.
 * selectId and deselectId go the other way, from a model row to the proxy index. Returned row
 * pointers point into the model's vector, so any later setRows, putRow or removeId can leave them
 * dangling.
 */
#include "ui/systems/SystemsTab.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "ui/systems/SystemsModel.h"
#include "ui/widgets/TRSortListView.h"
#include "ui/widgets/TRSortProxyModel.h"

namespace zircon {

SystemsTab::SystemsTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsSystems"));
    m_model = new SystemsModel(this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvSystems"));
    m_list->setSourceModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list starts sorted by column 2, the numbers count.
    m_list->setSortState(2, false);
    const QStringList captions = systemsColumnCaptions();
    const QFontMetrics metrics = m_list->header()->fontMetrics();
    // Each column fits its caption plus 36 px. Columns 0, 5 and 8 are then overridden: the title
    // gets 220 px, and both date columns fit a full date-time sample.
    for (int c = 0; c < kSystemsColumns; ++c)
        m_list->setColumnWidth(c, metrics.horizontalAdvance(captions[c]) + 36);
    m_list->setColumnWidth(0, 220);
    m_list->setColumnWidth(5, metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    m_list->setColumnWidth(8, m_list->columnWidth(5));
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // The hook decides what a double click opens; without a hook, a double click does nothing.
        if (index.isValid() && m_rowActivated)
            m_rowActivated();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

std::vector<const SystemRow*> SystemsTab::selectedRows() const
{
    std::vector<const SystemRow*> out;
    for (int row : m_list->selectedSourceRows()) {
        // Indexes past the vector and rows with id 0 or below are dropped.
        if (static_cast<size_t>(row) < m_model->rows().size() && m_model->rows()[static_cast<size_t>(row)].record.id > 0)
            out.push_back(&m_model->rows()[static_cast<size_t>(row)]);
    }
    return out;
}

const SystemRow* SystemsTab::currentRow() const
{
    const QModelIndex current = m_list->proxy()->mapToSource(m_list->currentIndex());
    // A focused row that is not also selected counts as no current row.
    if (!current.isValid() || !m_list->selectionModel()->isSelected(m_list->currentIndex()))
        return nullptr;
    const auto& rows = m_model->rows();
    if (static_cast<size_t>(current.row()) >= rows.size() || rows[static_cast<size_t>(current.row())].record.id <= 0)
        return nullptr;
    return &rows[static_cast<size_t>(current.row())];
}

void SystemsTab::selectId(int id)
{
    const int row = m_model->rowOf(id);
    if (row < 0)
        return;
    const QModelIndex index = m_list->proxy()->mapFromSource(m_model->index(row, 0));
    // ClearAndSelect makes the row the only selected one as well as the current one.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void SystemsTab::deselectId(int id)
{
    const int row = m_model->rowOf(id);
    if (row < 0)
        return;
    const QModelIndex index = m_list->proxy()->mapFromSource(m_model->index(row, 0));
    // The current row is never deselected here.
    if (index == m_list->currentIndex())
        return;
    m_list->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void SystemsTab::setPopupActions(const QList<QAction*>& actions)
{
    m_list->addActions(actions);
}

}  // namespace zircon
