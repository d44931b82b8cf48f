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
#include "ui/views/ViewGridDelegate.h"
#include "ui/widgets/GridSelection.h"

namespace zircon {

namespace {

constexpr int kCellSize = 18;
constexpr int kNumberColumnWidth = 46;  // until the draws list's first column is known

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

CardTableModel::CardTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CardTableModel::rebuild(const TDrawsArray& draws)
{
    beginResetModel();
    m_channels.read();
    m_card.rebuild(draws);
    endResetModel();
}

void CardTableModel::setOptions(const CardColourOptions& options)
{
    m_options = options;
    m_channels.read();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int CardTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_card.rowCount() - 1;
}

int CardTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : CardModel::kColumns;
}

QVariant CardTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return m_card.cellText(column, row);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::BackgroundRole: {
        const QColor c = cellColour(m_card.cellColour(column, row, m_options), m_channels.colour(column));
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant CardTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_card.cellText(section, 0);
    return QAbstractTableModel::headerData(section, orientation, role);
}

CardTab::CardTab(Workspace& workspace, QWidget* parent) : QWidget(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("tsCard"));
    m_model = new CardTableModel(this);
    m_model->setChannelSizeSource([this] { return m_ws.statList().Config.ChannelSize; });
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("sgCard"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new ViewGridDelegate(m_grid));
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kCellSize);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(kCellSize);
    header->setDefaultSectionSize(kCellSize);
    header->resizeSection(0, kNumberColumnWidth);
    header->setFixedHeight(kCellSize + 2);
    // Small digits so that "69" fits its 18-pixel cell.
    QFont small = m_grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_grid->setFont(small);
    header->setFont(small);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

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
        m_stale = m_stale || force;
        return;
    }
    rebuild(force || m_stale);
}

void CardTab::rebuild(bool force)
{
    const int draws = m_ws.archive().count();
    if (!force && !m_stale && m_model->card().drawCount() == draws)
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Обновление карты тиражей..."));
    m_model->rebuild(m_ws.archive().draws());
    m_stale = false;
}

std::optional<CellRect> CardTab::selectedRect() const
{
    return selectedGridRect(*m_grid->selectionModel());
}

}  // namespace zircon
