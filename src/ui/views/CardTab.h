#pragma once
// The "Карта" page: the card of all draws `sgCard`, newest first, painted
// from the core's card model cell by cell as the grid scrolls, with its
// toolbar and pop-up menu of the card commands. A rectangle of number cells
// selected on it becomes a keep or delete filter.
#include <QWidget>

#include <functional>
#include <optional>

#include "ui/views/ViewGridModel.h"
#include "ui/widgets/ChannelColours.h"
#include "views/CardModel.h"

class QAction;
class QTableView;
class QToolBar;

namespace zircon {

class Workspace;

// The card as a table; column 0 (the draw numbers) is painted as a header
// column.
class CardTableModel : public ViewGridModel {
    Q_OBJECT
public:
    explicit CardTableModel(QObject* parent = nullptr);

    const CardModel& card() const { return m_card; }
    void rebuild(const TDrawsArray& draws);
    void setOptions(const CardColourOptions& options);
    const CardColourOptions& options() const { return m_options; }
    void setChannelSizeSource(std::function<int()> source) { m_channels.setSource(std::move(source)); }

protected:
    int viewRows() const override { return m_card.rowCount(); }
    int viewColumns() const override { return CardModel::kColumns; }
    QString cellText(int column, int row) const override { return m_card.cellText(column, row); }
    QColor cellBackground(int column, int row) const override;

private:
    CardModel m_card;
    CardColourOptions m_options;
    ChannelColours m_channels;
};

class CardTab : public QWidget {
    Q_OBJECT
public:
    CardTab(Workspace& workspace, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    CardTableModel* model() const { return m_model; }
    QToolBar* toolBar() const { return m_toolBar; }
    // Column 0 is as wide as the draws list's first column.
    void setNumberColumnWidth(int width);
    // The card commands on the toolbar and in the grid's pop-up menu.
    void setCommandActions(const QList<QAction*>& actions);

    // The refresh-all-views step: nothing while the page is not shown (a
    // forced call is kept for its next showing); without force the card is
    // built only when the number of draws changed.
    void refresh(bool force, bool shown);
    void rebuild(bool force);
    // The selected rectangle in card coordinates (header row and column
    // counted); nullopt without a selection.
    std::optional<CellRect> selectedRect() const;

private:
    Workspace& m_ws;
    CardTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QToolBar* m_toolBar = nullptr;
    bool m_stale = true;  // a forced rebuild came while the page was hidden
};

}  // namespace zircon
