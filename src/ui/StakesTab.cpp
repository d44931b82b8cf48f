/*
 * Hosts the stakes grid, a read-only table view over a StakesModel fed by the shared StakeCommands
 * and drawn through a StakesGridDelegate. It uses whole-row contiguous selection and shows the
 * popup actions its owner hands in. The owner calls refreshGrid after the stakes change.
 * selectedRecordRows turns the grid's selection into a range of record numbers.
 */
#include "ui/StakesTab.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "shell/StakeCommands.h"
#include "shell/StakesColumns.h"
#include "ui/StakesGridDelegate.h"
#include "ui/StakesModel.h"

namespace zircon {

StakesTab::StakesTab(StakeCommands& stakes, QWidget* parent) : QWidget(parent), m_stakes(stakes)
{
    setObjectName(QStringLiteral("tsStakes"));
    m_model = new StakesModel(stakes, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("sgStakes"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new StakesGridDelegate(stakes, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed 18-pixel rows with no row header keep the grid compact, and the user cannot resize
    // them.
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->setWordWrap(false);
    // The design widths, widened where the caption needs more in this font.
    QHeaderView* header = m_grid->horizontalHeader();
    for (int c = 0; c < StakesColumnCount; ++c)
        m_grid->setColumnWidth(c, std::max(stakesColumnWidth(c), header->sectionSizeHint(c)));
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void StakesTab::setPopupActions(const QList<QAction*>& actions)
{
    m_grid->addActions(actions);
}

void StakesTab::refreshGrid(bool updateRows, bool scrollToEnd)
{
    // A change in rows, or a jump to the end, needs the model refreshed. Otherwise only the
    // viewport is repainted, and a hidden tab skips even that.
    if (updateRows || scrollToEnd)
        m_model->refresh();
    else if (isVisible())
        m_grid->viewport()->update();
    // The blank row of an empty file is no stake to select.
    if (m_model->records() == 0) {
        m_grid->clearSelection();
        return;
    }
    if (scrollToEnd) {
        m_grid->selectRow(m_model->rowCount() - 1);
        m_grid->scrollToBottom();
    }
}

std::optional<std::pair<int, int>> StakesTab::selectedRecordRows() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty() || m_model->records() == 0)
        return std::nullopt;
    int first = rows.front().row();
    int last = first;
    for (const QModelIndex& i : rows) {
        first = std::min(first, i.row());
        last = std::max(last, i.row());
    }
    // The selection may reach past the last record. Clipping to records() - 1 drops those rows,
    // and a selection made only of such rows ends with first > last and gives no range.
    last = std::min(last, m_model->records() - 1);
    if (first > last)
        return std::nullopt;
    // Model rows count from 0 and records from 1, so selected rows 2 to 4 return the pair (3, 5).
    return std::make_pair(first + 1, last + 1);
}

}  // namespace zircon
