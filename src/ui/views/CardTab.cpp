/*
 * Shows the draws card in a grid of fixed 18-pixel cells. CardTableModel wraps the core CardModel
 * and ChannelColours and maps each cell's colour kind to a QColor; CardTab builds the grid and the
 * toolbar and decides when the card is rebuilt. Rebuilds are lazy: refresh on a hidden page only
 * records a forced request in m_stale, and rebuild skips the work when neither force nor m_stale
 * is set and the draw count is unchanged.
 */
#include "ui/views/CardTab.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"
#include "ui/views/ViewGrid.h"
#include "ui/widgets/GridSelection.h"

namespace zircon {

namespace {

constexpr int kCellSize = 18;
constexpr int kNumberColumnWidth = 46;  // until the draws list's first column is known

// Channel takes the colour ChannelColours gives for the column, and Header follows the current
// palette. Any other kind gives an invalid QColor.
QColor cellColour(CardCellColour c, const QColor& channel)
{
    switch (c) {
    case CardCellColour::Lime:
        return QColor(0x00, 0xFF, 0x00);
    case CardCellColour::Yellow:
        return QColor(0xFF, 0xFF, 0x00);
    case CardCellColour::Aqua:
        return QColor(0x00, 0xFF, 0xFF);
    case CardCellColour::Channel:
        return channel;
    case CardCellColour::Header:
        return QGuiApplication::palette().color(QPalette::Button);
    default:
        return {};
    }
}

}  // namespace

CardTableModel::CardTableModel(QObject* parent) : ViewGridModel(parent) {}

void CardTableModel::rebuild(const TDrawsArray& draws)
{
    // Channel colours are re-read inside the reset, so the repaint uses the current channel size.
    beginResetModel();
    m_channels.read();
    m_card.rebuild(draws);
    endResetModel();
}

void CardTableModel::setOptions(const CardColourOptions& options)
{
    m_options = options;
    // Option changes re-read the channel colours and repaint only the backgrounds, without a model
    // reset.
    m_channels.read();
    backgroundsChanged();
}

QColor CardTableModel::cellBackground(int column, int row) const
{
    return cellColour(m_card.cellColour(column, row, m_options), m_channels.colour(column));
}

CardTab::CardTab(Workspace& workspace, QWidget* parent) : QWidget(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("tsCard"));
    m_model = new CardTableModel(this);
    // The channel size is taken from the workspace's statistics config each time the channels are
    // read.
    m_model->setChannelSizeSource([this] { return m_ws.statList().Config.ChannelSize; });
    m_grid = new ViewGrid(QStringLiteral("sgCard"), m_model, kCellSize, this);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(kCellSize);
    header->setDefaultSectionSize(kCellSize);
    // Column 0 starts 46 pixels wide and is later matched to the draws list by
    // setNumberColumnWidth.
    header->resizeSection(0, kNumberColumnWidth);
    header->setFixedHeight(kCellSize + 2);
    // Small digits so that "69" fits its 18-pixel cell.
    QFont small = m_grid->font();
    // Scales the font to 0.8 of its size, and uses it for both cells and header.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_grid->setFont(small);
    header->setFont(small);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbCard"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid);
}

void CardTab::setNumberColumnWidth(int width)
{
    // Column 0 is never made narrower than one 18-pixel cell.
    m_grid->horizontalHeader()->resizeSection(0, std::max(width, kCellSize));
}

void CardTab::setCommandActions(const QList<QAction*>& actions)
{
    m_toolBar->addActions(actions);
    m_grid->addActions(actions);
}

void CardTab::refresh(bool force, bool shown)
{
    if (!shown) {
        // A forced request sticks while the page is hidden. A refresh(true, false) followed by a
        // refresh(false, true) still rebuilds.
        m_stale = m_stale || force;
        return;
    }
    rebuild(force || m_stale);
}

void CardTab::rebuild(bool force)
{
    const int draws = m_ws.archive().count();
    // Without force, only a changed draw count triggers a rebuild; for example, 1500 cards built
    // against 1501 draws in the archive.
    if (!force && !m_stale && m_model->card().drawCount() == draws)
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Обновление карты тиражей..."));
    m_model->rebuild(m_ws.archive().draws());
    // m_stale is cleared only after the model has been rebuilt.
    m_stale = false;
}

std::optional<CellRect> CardTab::selectedRect() const
{
    return selectedGridRect(*m_grid->selectionModel());
}

}  // namespace zircon
