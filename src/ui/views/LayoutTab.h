#pragma once
// The "Схема" page: the layout of number drops `sgLayout` over the last N
// draws up to the current draw, painted from the core's layout model, and
// below it the five comparison lists with their own window lengths.
#include <QWidget>

#include <array>
#include <optional>

#include "ui/views/ViewGridModel.h"
#include "views/LayoutComparison.h"
#include "views/LayoutModel.h"

class QAction;
class QSpinBox;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QToolBar;
class QToolButton;

namespace zircon {

class TRSortListView;
class Workspace;

// The layout as a table; column 0 (the counts) is painted as a header
// column.
class LayoutTableModel : public ViewGridModel {
    Q_OBJECT
public:
    explicit LayoutTableModel(QObject* parent = nullptr);

    LayoutModel& layout() { return m_layout; }
    const LayoutModel& layout() const { return m_layout; }
    // Shows what the layout now holds.
    void reset();
    void setGradient(bool on);
    bool gradient() const { return m_gradient; }

protected:
    int viewRows() const override { return m_layout.rowCount(); }
    int viewColumns() const override { return m_layout.columnCount(); }
    QString cellText(int column, int row) const override { return m_layout.cellText(column, row); }
    QColor cellBackground(int column, int row) const override;

private:
    LayoutModel m_layout;
    bool m_gradient = true;
};

class LayoutTab : public QWidget {
    Q_OBJECT
public:
    LayoutTab(Workspace& workspace, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    LayoutTableModel* model() const { return m_model; }
    QSpinBox* lengthEdit() const { return m_length; }
    QSpinBox* compareLengthEdit(int k) const { return m_compareLengths[static_cast<size_t>(k)]; }
    TRSortListView* compareList(int k) const { return m_lists[static_cast<size_t>(k)]; }
    QToolBar* toolBar() const { return m_toolBar; }
    // The layout commands on the toolbar and in the grid's pop-up menu; the
    // comparison pane's button runs `compareCalc`.
    void setCommandActions(const QList<QAction*>& actions, QAction* compareCalc);

    int length() const;
    LayoutComparisons::Lengths compareLengths() const;
    void setLengths(int length, const LayoutComparisons::Lengths& compare);
    int compareHeight() const;
    void setCompareHeight(int height);

    // The refresh-all-views step: nothing while the page is not shown (a
    // forced call is kept for its next showing).
    void refresh(bool force, bool shown);
    // Rebuilds the layout or the comparison lists; without force only when
    // the archive size, the offset (or the layout's length) changed.
    void rebuildLayout(bool force);
    void rebuildComparisons(bool force);

    // The selected rectangle in layout coordinates (header row and column
    // counted); nullopt without a selection.
    std::optional<CellRect> selectedRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showComparisons();
    void fitColumns();
    void giveSpareHeightToLists();
    void sizeLists();

    Workspace& m_ws;
    LayoutTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_length = nullptr;
    QSplitter* m_split = nullptr;
    QSplitter* m_listsSplit = nullptr;
    QToolButton* m_compareCalc = nullptr;
    std::array<QSpinBox*, LayoutComparisons::kLists> m_compareLengths{};
    std::array<TRSortListView*, LayoutComparisons::kLists> m_lists{};
    std::array<QStandardItemModel*, LayoutComparisons::kLists> m_listModels{};
    LayoutComparisons m_comparisons;
    bool m_staleLayout = true;
    bool m_staleLists = true;
};

}  // namespace zircon
