/*
 * Dialog with details for one draw request. On the left, a grid of its numbers is laid out in a
 * chosen count of columns and coloured by channel. On the right, a property and value list is
 * filled once. The constructor takes the column count from the statistics configuration, builds
 * the grid, and rebuilds it on each change of the spin box. It then computes the properties under
 * a busy scope. layOutMatrix clears and refills the whole grid model every time; nothing is
 * updated in place.
 */
#include "ui/draws/TFormInfo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"
#include "ui/widgets/ChannelColours.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {

namespace {

// Width and height in pixels of each grid cell, used both as the minimum and the default section
// size.
constexpr int kCellSize = 24;

}  // namespace

TFormInfo::TFormInfo(Workspace& workspace, const DrawInfoRequest& request, QWidget* parent)
    : QDialog(parent), m_ws(workspace), m_request(request)
{
    setObjectName(QStringLiteral("TFormInfo"));
    setWindowTitle(zircon::tr("Подробная информация"));

    m_columns = new QSpinBox(this);
    m_columns->setObjectName(QStringLiteral("edCols"));
    m_columns->setRange(1, kMainMax);
    // The stored column count is clamped, so an out-of-range value such as 0 opens with one
    // column.
    m_columns->setValue(std::clamp(m_ws.statList().Config.MatrixCols, 1, kMainMax));
    auto* columnsLabel = new QLabel(zircon::tr("Количество столбцов:"), this);
    columnsLabel->setBuddy(m_columns);

    m_matrixModel = new QStandardItemModel(this);
    m_matrix = new QTableView(this);
    m_matrix->setObjectName(QStringLiteral("sgInfo"));
    m_matrix->setModel(m_matrixModel);
    m_matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matrix->setSelectionMode(QAbstractItemView::NoSelection);
    m_matrix->horizontalHeader()->setVisible(false);
    m_matrix->verticalHeader()->setVisible(false);
    m_matrix->horizontalHeader()->setMinimumSectionSize(kCellSize);
    m_matrix->horizontalHeader()->setDefaultSectionSize(kCellSize);
    m_matrix->verticalHeader()->setMinimumSectionSize(kCellSize);
    m_matrix->verticalHeader()->setDefaultSectionSize(kCellSize);

    m_listModel = new QStandardItemModel(0, 2, this);
    m_listModel->setHorizontalHeaderLabels({zircon::tr("Свойство"), zircon::tr("Значение")});
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvInfo"));
    // The list view is given the standard model through setSourceModel rather than setModel.
    m_list->setSourceModel(m_listModel);
    m_list->header()->resizeSection(0, 330);

    auto* left = new QVBoxLayout;
    auto* columnsRow = new QHBoxLayout;
    columnsRow->addWidget(columnsLabel);
    columnsRow->addWidget(m_columns);
    columnsRow->addStretch(1);
    left->addLayout(columnsRow);
    left->addWidget(m_matrix, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(m_list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(820, 520);

    // Each value change rebuilds the grid; the direct call that follows fills it the first time.
    connect(m_columns, &QSpinBox::valueChanged, this, [this] { layOutMatrix(); });
    layOutMatrix();

    // The scope lives until the constructor ends, so it covers the whole property computation and
    // the filling of the list.
    BusyScope busy(m_ws.busyState(), m_ws.host());
    for (const DrawInfoProperty& p : drawInfoProperties(m_ws.statList(), m_request)) {
        auto* name = new QStandardItem(p.name);
        name->setEditable(false);
        auto* value = new QStandardItem(p.value);
        value->setEditable(false);
        m_listModel->appendRow({name, value});
    }
}

void TFormInfo::layOutMatrix()
{
    // The layout of the grid depends only on the request's numbers and the chosen column count.
    const DrawInfoMatrix matrix(m_request.numbers, m_columns->value());
    ChannelColours channels;
    // The colours follow the channel size in the configuration at the time of each rebuild.
    channels.setSource([this] { return m_ws.statList().Config.ChannelSize; });
    // clear drops all items before the row and column counts are set from the new matrix.
    m_matrixModel->clear();
    m_matrixModel->setRowCount(matrix.rows());
    m_matrixModel->setColumnCount(matrix.columns());
    for (int r = 0; r < matrix.rows(); ++r)
        for (int c = 0; c < matrix.columns(); ++c) {
            // cellText and numberAt take the column first and the row second.
            auto* item = new QStandardItem(matrix.cellText(c, r));
            item->setTextAlignment(Qt::AlignCenter);
            const int n = matrix.numberAt(c, r);
            // Only values from 1 to kMainMax get a channel colour; other cells, such as empty
            // ones, keep the default background.
            if (n >= 1 && n <= kMainMax)
                item->setBackground(channels.colour(n));
            m_matrixModel->setItem(r, c, item);
        }
    // The grid is clamped between one width for up to eight columns and a slightly wider one above
    // that. With 10 columns, width is 244, so the minimum is min(244, 196) = 196 and the maximum
    // is 244 + 20 = 264. With 5 columns, width is 124, so the minimum is 124 and the maximum is
    // 196 + 20 = 216.
    const int width = matrix.columns() * kCellSize + 4;
    m_matrix->setMinimumWidth(std::min(width, 8 * kCellSize + 4));
    m_matrix->setMaximumWidth(std::max(width, 8 * kCellSize + 4) + 20);
}

}  // namespace zircon
