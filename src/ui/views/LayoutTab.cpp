/*
 * Shows the number layout grid with its draw-count field above a pane of comparison lists, and
 * rebuilds each part only when needed. LayoutTableModel exposes the core layout and colours its
 * cells through layoutCellColour. LayoutTab owns the grid, the two splitters, one length box and
 * one QStandardItemModel per comparison list, and the LayoutComparisons the lists are filled from.
 * Enter in a length field starts a rebuild, and refresh defers forced rebuilds on a hidden page
 * through two stale flags. Every layout rebuild is followed by fitting the column widths and
 * handing spare grid height to the lists.
 */
#include "ui/views/LayoutTab.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QSpinBox>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Error.h"
#include "core/MainFormKeys.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"
#include "ui/views/ViewGrid.h"
#include "ui/widgets/GridSelection.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {

namespace {

constexpr int kRowHeight = 18;
constexpr int kCountColumnWidth = 50;
constexpr int kMinColumnWidth = 40;

// Enter in a length field; the field's limits hold the value in range.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // interpretText commits the typed text, so the callback reads the number just
                // entered rather than the previous value.
                if (auto* box = qobject_cast<QSpinBox*>(watched))
                    box->interpretText();
                m_onEnter();
                // Consumes Enter so it goes no further once handled.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

QSpinBox* lengthBox(QWidget* parent, const QString& name, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The lower limit of 1 keeps any length from being zero.
    box->setRange(1, mainform::kMaxWindowLen);
    box->setValue(value);
    return box;
}

}  // namespace

LayoutTableModel::LayoutTableModel(QObject* parent) : ViewGridModel(parent) {}

void LayoutTableModel::reset()
{
    // The model holds no rows of its own; an empty reset makes views re-read the layout after it
    // was rebuilt in place.
    beginResetModel();
    endResetModel();
}

void LayoutTableModel::setGradient(bool on)
{
    m_gradient = on;
    backgroundsChanged();
}

QColor LayoutTableModel::cellBackground(int column, int row) const
{
    // The count column is painted like a header; only the columns from 1 on use the layout
    // colours.
    if (column == 0)
        return QGuiApplication::palette().color(QPalette::Button);
    // Column and row counts are passed along with the cell, so the gradient can depend on the
    // cell's position.
    const TRgb c = layoutCellColour(column, row, m_layout.columnCount(), m_layout.rowCount(), m_gradient,
                                    m_layout.marked(column, row));
    return QColor(c.r, c.g, c.b);
}

LayoutTab::LayoutTab(Workspace& workspace, QWidget* parent) : QWidget(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("tsLayout"));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbLayout"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The 100 holds only until setLengths applies the stored length.
    m_length = lengthBox(this, QStringLiteral("edLayoutLen"), 100);
    m_length->setToolTip(zircon::tr("Количество тиражей, использующихся для построения схемы"));
    // Enter in the layout field rebuilds unforced, so nothing happens when the draws and the
    // length are unchanged.
    m_length->installEventFilter(new EnterFilter(this, [this] { rebuildLayout(false); }));

    m_model = new LayoutTableModel(this);
    m_grid = new ViewGrid(QStringLiteral("sgLayout"), m_model, kRowHeight, this);
    m_grid->horizontalHeader()->setMinimumSectionSize(kMinColumnWidth);

    auto* comparePane = new QWidget(this);
    comparePane->setObjectName(QStringLiteral("pnlLayoutCompare"));
    auto* compareBar = new QHBoxLayout;
    compareBar->setContentsMargins(2, 2, 2, 2);
    m_compareCalc = new QToolButton(comparePane);
    m_compareCalc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    compareBar->addWidget(m_compareCalc);
    m_listsSplit = new QSplitter(Qt::Horizontal, comparePane);
    m_listsSplit->setChildrenCollapsible(false);
    for (int k = 0; k < LayoutComparisons::kLists; ++k) {
        const size_t i = static_cast<size_t>(k);
        // Each comparison length starts at the default MainFormKeys value for its index.
        m_compareLengths[i] = lengthBox(comparePane, QStringLiteral("edLayoutCompareLen%1").arg(k + 1),
                                        MainFormKeys{}.layoutCompareLen[i]);
        m_compareLengths[i]->setToolTip(zircon::tr("Количество тиражей для таблицы сравнения"));
        // Enter in a comparison field always forces a rebuild of the lists.
        m_compareLengths[i]->installEventFilter(new EnterFilter(this, [this] { rebuildComparisons(true); }));
        compareBar->addWidget(m_compareLengths[i], 1);
        m_listModels[i] = new QStandardItemModel(0, 2, this);
        m_listModels[i]->setHorizontalHeaderLabels({zircon::tr("Кол-во"), QString()});
        m_lists[i] = new TRSortListView(m_listsSplit);
        m_lists[i]->setObjectName(QStringLiteral("lvLayoutCompare%1").arg(k + 1));
        m_lists[i]->setSourceModel(m_listModels[i]);
        m_lists[i]->setSortState(0, true);
        // The counts stay narrow; the numbers are shown whole, scrolled sideways when long.
        m_lists[i]->header()->setStretchLastSection(false);
        m_lists[i]->header()->resizeSection(0, 64);
        m_lists[i]->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        m_listsSplit->addWidget(m_lists[i]);
    }
    auto* paneLayout = new QVBoxLayout(comparePane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addLayout(compareBar);
    paneLayout->addWidget(m_listsSplit, 1);

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("splLayout"));
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_grid);
    m_split->addWidget(comparePane);
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 0);
    // At this point the splitter has hardly any height, so setCompareHeight falls back to the
    // height plus 100 as the total.
    setCompareHeight(MainFormKeys{}.layoutCompareHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_split, 1);
}

void LayoutTab::setCommandActions(const QList<QAction*>& actions, QAction* compareCalc)
{
    m_toolBar->addActions(actions);
    m_toolBar->addSeparator();
    // The length field goes on the toolbar after the actions, behind a separator and a label.
    m_toolBar->addWidget(new QLabel(zircon::tr("Тиражей:") + u' ', m_toolBar));
    m_toolBar->addWidget(m_length);
    // The grid gets only real actions; separators are left out.
    for (QAction* a : actions)
        if (!a->isSeparator())
            m_grid->addAction(a);
    // The comparison pane's button shows and triggers the given action.
    m_compareCalc->setDefaultAction(compareCalc);
}

int LayoutTab::length() const
{
    return m_length->value();
}

LayoutComparisons::Lengths LayoutTab::compareLengths() const
{
    LayoutComparisons::Lengths lengths{};
    for (size_t i = 0; i < lengths.size(); ++i)
        lengths[i] = m_compareLengths[i]->value();
    return lengths;
}

void LayoutTab::setLengths(int length, const LayoutComparisons::Lengths& compare)
{
    m_length->setValue(length);
    for (size_t i = 0; i < compare.size(); ++i)
        m_compareLengths[i]->setValue(compare[i]);
}

int LayoutTab::compareHeight() const
{
    const QList<int> sizes = m_split->sizes();
    // With no second pane or a zero-height one, the default height is returned so it is never
    // stored as 0.
    return sizes.size() == 2 && sizes[1] > 0 ? sizes[1] : MainFormKeys{}.layoutCompareHeight;
}

void LayoutTab::setCompareHeight(int height)
{
    // The grid keeps at least 100 pixels. Example: with a splitter 80 tall and height 150, the
    // total is 250 and the sizes are {100, 150}.
    const int total = std::max(m_split->height(), height + 100);
    m_split->setSizes({total - height, height});
}

void LayoutTab::refresh(bool force, bool shown)
{
    if (!shown) {
        // Each part keeps its own stale flag, so a later shown refresh rebuilds only what a forced
        // request marked.
        m_staleLayout = m_staleLayout || force;
        m_staleLists = m_staleLists || force;
        return;
    }
    rebuildLayout(force || m_staleLayout);
    rebuildComparisons(force || m_staleLists);
}

void LayoutTab::rebuildLayout(bool force)
{
    // The key is the draw count, the draws offset and the length; an unforced call with an
    // unchanged key does nothing.
    const LayoutBuildKey key{m_ws.archive().count(), m_ws.archive().drawsOffset(), length()};
    if (!force && key == m_model->layout().lastBuild())
        return;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Построение схемы выпадения номеров..."));
        try {
            // On an exception, m_staleLayout stays set so a later refresh tries again.
            m_model->layout().rebuild(m_ws.archive(), length(), true);
            m_staleLayout = false;
        } catch (const std::exception& e) {
            m_ws.host().showMessage(MessageKind::Error, errorText(e));
        }
        // The model is reset even after a failure, so the grid shows whatever the layout now
        // holds.
        m_model->reset();
    }
    // Sizing runs after the busy scope has closed, on the new row and column counts.
    fitColumns();
    giveSpareHeightToLists();
}

void LayoutTab::giveSpareHeightToLists()
{
    // The grid never keeps empty rows of space under its last row while the
    // comparison lists below could show more of theirs.
    const QList<int> sizes = m_split->sizes();
    // Does nothing when the splitter does not have exactly two panes or the grid is empty.
    if (sizes.size() != 2 || m_model->rowCount() == 0)
        return;
    // Example: a 20-pixel header, 10 rows of 18, a 16-pixel scrollbar and 1-pixel frames give
    // 20+180+16+2+2 = 220.
    const int needed = m_grid->horizontalHeader()->height() + m_grid->verticalHeader()->length()
                       + m_grid->horizontalScrollBar()->sizeHint().height() + 2 * m_grid->frameWidth() + 2;
    // A grid pane no taller than needed is left alone; this only ever shrinks the grid pane.
    if (sizes[0] <= needed)
        return;
    // The two panes' total is kept; for example, {400, 200} with 220 needed becomes {220, 380}.
    m_split->setSizes({needed, sizes[0] + sizes[1] - needed});
}

void LayoutTab::rebuildComparisons(bool force)
{
    // Without force, the lists are rebuilt only when LayoutComparisons reports them out of date
    // for the archive.
    if (!force && m_comparisons.upToDate(m_ws.archive()))
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Построение схемы выпадения номеров..."));
    try {
        m_comparisons.rebuild(m_ws.archive(), compareLengths(), true);
        // On failure, m_staleLists stays set so a later refresh tries again.
        m_staleLists = false;
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error, errorText(e));
    }
    // The lists are refilled even after a failure, from whatever m_comparisons holds.
    showComparisons();
}

void LayoutTab::showComparisons()
{
    for (int k = 0; k < LayoutComparisons::kLists; ++k) {
        const LayoutComparison& list = m_comparisons.list(k);
        QStandardItemModel* model = m_listModels[static_cast<size_t>(k)];
        // Rows are cleared and the second header becomes the list's caption.
        model->removeRows(0, model->rowCount());
        model->setHorizontalHeaderLabels({zircon::tr("Кол-во"), list.caption});
        for (const LayoutComparisonRow& row : list.rows) {
            auto* count = new QStandardItem(QString::number(row.count));
            count->setEditable(false);
            auto* numbers = new QStandardItem(row.numbers);
            numbers->setEditable(false);
            model->appendRow({count, numbers});
        }
        TRSortListView* view = m_lists[static_cast<size_t>(k)];
        // Re-applying the view's current sort column and direction sorts the rows just added.
        view->setSortState(view->sortColumn(), view->sortDescending());
    }
}

void LayoutTab::fitColumns()
{
    QHeaderView* header = m_grid->horizontalHeader();
    const QFontMetrics metrics(m_grid->font());
    // The count column has a fixed width of 50.
    header->resizeSection(0, kCountColumnWidth);
    for (int c = 1; c < m_model->columnCount(); ++c) {
        // Row 0 is measured with the header's font and the other rows with the grid's font. Each
        // text gets 10 pixels of padding, and no column goes below 40.
        int width = std::max(kMinColumnWidth, QFontMetrics(header->font()).horizontalAdvance(m_model->layout().cellText(c, 0)) + 10);
        for (int r = 1; r < m_model->layout().rowCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(m_model->layout().cellText(c, r)) + 10);
        header->resizeSection(c, width);
    }
}

void LayoutTab::sizeLists()
{
    // The first four lists take a fifth of the pane less a splitter handle
    // each; the fifth takes the rest.
    const int total = m_listsSplit->width();
    const int handle = m_listsSplit->handleWidth();
    // Example with 5 lists, a 500-pixel splitter and 5-pixel handles: each is 500/5-5 = 95 wide,
    // and the last gets 500-4*100 = 100.
    const int each = std::max(20, total / LayoutComparisons::kLists - handle);
    QList<int> sizes;
    for (int k = 0; k < LayoutComparisons::kLists - 1; ++k)
        sizes.append(each);
    // The last list gets at least 20 pixels even when the splitter is too narrow for the rest.
    sizes.append(std::max(20, total - (LayoutComparisons::kLists - 1) * (each + handle)));
    m_listsSplit->setSizes(sizes);
}

void LayoutTab::resizeEvent(QResizeEvent* event)
{
    // The base resize runs first. Each resize then re-divides the lists and checks the grid's
    // spare height again.
    QWidget::resizeEvent(event);
    sizeLists();
    giveSpareHeightToLists();
}

std::optional<CellRect> LayoutTab::selectedRect() const
{
    // The rectangle comes from the grid's selection model; with no selection it is nullopt.
    return selectedGridRect(*m_grid->selectionModel());
}

}  // namespace zircon
