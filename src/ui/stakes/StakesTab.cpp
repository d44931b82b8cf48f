/*
 * Builds the stakes page: a read-only grid over StakesModel, drawn by StakesGridDelegate, that
 * selects whole rows in one contiguous range and shows the actions given to setPopupActions as its
 * context menu. refreshGrid either takes a new record count from the model or only repaints, and
 * selectedRecordRows turns the selected rows into 1-based record positions. Both treat a model
 * with zero records as a grid with nothing to select.
 */
#include "ui/stakes/StakesTab.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/NumberText.h"
#include "shell/StakeCommands.h"
#include "shell/StakesColumns.h"
#include "ui/stakes/StakesGridDelegate.h"
#include "ui/stakes/StakesModel.h"

namespace zircon {

StakesTab::StakesTab(StakeCommands& stakes, QWidget* parent) : QWidget(parent), m_stakes(stakes)
{
    setObjectName(QStringLiteral("tsStakes"));
    m_model = new StakesModel(stakes, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("sgStakes"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new StakesGridDelegate(stakes, m_grid));
    // Whole rows in one range only, so selectedRecordRows can report the selection as a single
    // first..last pair.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->setWordWrap(false);
    // The design widths, widened where the caption or the widest value a
    // column holds needs more in this font and scale. The comment, last,
    // takes what it needs for a usual comment, not the rest of the page.
    QHeaderView* header = m_grid->horizontalHeader();
    QString kinds;
    // The longest of the kind names for types 0 to 8 sizes the kind column.
    for (int type = 0; type <= 8; ++type)
        if (StakeTypeName(type).size() > kinds.size())
            kinds = StakeTypeName(type);
    const QString widest[StakesColumnCount] = {QStringLiteral("00000"),
                                               kinds,
                                               QStringLiteral("00;00;00;00;00;00;00;00"),
                                               QStringLiteral("11238513"),
                                               QStringLiteral("00 00 00 00 00 00"),
                                               QStringLiteral("00"),
                                               QStringLiteral("00 00 00 00 00"),
                                               QStringLiteral("-00000.00"),
                                               QString(40, u'x')};
    const QFontMetrics cells(m_grid->font());
    const QFontMetrics headings(header->font());
    for (int c = 0; c < StakesColumnCount; ++c) {
        // Each column takes the largest of four widths: its design width, its caption plus 24
        // pixels, its widest sample value plus 12 pixels, and the header's own hint.
        const int caption = headings.horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 24;
        const int value = cells.horizontalAdvance(widest[c]) + 12;
        const int design = c == StakeColComment ? 0 : stakesColumnWidth(c);
        m_grid->setColumnWidth(c, std::max({design, caption, value, header->sectionSizeHint(c)}));
    }
    // The comment column, last, also takes whatever width the grid has left beyond the measured
    // columns.
    header->setStretchLastSection(true);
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
    // Either flag takes the model's new count; with neither, the repaint is skipped while the page
    // is hidden.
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
        // With records present, the last grid row is the last record.
        m_grid->selectRow(m_model->rowCount() - 1);
        m_grid->scrollToBottom();
    }
}

std::optional<std::pair<int, int>> StakesTab::selectedRecordRows() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty() || m_model->records() == 0)
        return std::nullopt;
    // Selected indexes come in no promised order, so the range is built from their smallest and
    // largest row.
    int first = rows.front().row();
    int last = first;
    for (const QModelIndex& i : rows) {
        first = std::min(first, i.row());
        last = std::max(last, i.row());
    }
    // The blank row past the records never counts: with 3 records and rows 2..4 selected, last
    // drops to 2 and the result is (3, 3).
    last = std::min(last, m_model->records() - 1);
    if (first > last)
        return std::nullopt;
    return std::make_pair(first + 1, last + 1);
}

}  // namespace zircon
