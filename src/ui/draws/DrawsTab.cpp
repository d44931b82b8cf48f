#include "ui/draws/DrawsTab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/draws/DrawsModel.h"

namespace zircon {

namespace {

// The widest text each column holds (number, five main numbers, E, S, date):
// the columns are as wide as these and their headings in the list's font, so
// nothing is cut at any scale factor.
const char* const kWidestCell[DrawsModel::ColumnCount] = {"00000", "00", "00", "00", "00", "00", "00", "000", "00/00/0000"};

}  // namespace

DrawsTab::DrawsTab(Workspace& workspace, QWidget* parent) : QWidget(parent), m_ws(workspace)
{
    setObjectName(QStringLiteral("tsDraws"));
    m_model = new DrawsModel(m_ws.archive(), this);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("lvDraws"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(false);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    QHeaderView* header = m_list->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(20);
    const QFontMetrics cells(m_list->font());
    const QFontMetrics headings(header->font());
    const int pad = 2 * m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 8;
    for (int c = 0; c < DrawsModel::ColumnCount; ++c) {
        const int cell = cells.horizontalAdvance(QString::fromLatin1(kWidestCell[c]));
        const int heading = headings.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString());
        header->resizeSection(c, std::max(cell, heading) + pad);
    }
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(index.row());
    });

    auto* label = new QLabel(zircon::tr("Смещение назад:"), this);
    m_offset = new QSpinBox(this);
    m_offset->setObjectName(QStringLiteral("edDrawsOffset"));
    m_offset->setRange(0, 0);
    m_offset->setToolTip(zircon::tr("Смещение относительно последнего загруженного номера тиража"));
    m_offset->setStatusTip(m_offset->toolTip());
    m_offset->setMinimumWidth(80);
    label->setBuddy(m_offset);
    // Each key would otherwise move the current draw and recompute every
    // view, and the refresh that follows would write its value over the
    // digits still being typed. Arrows and the wheel still step at once.
    m_offset->setKeyboardTracking(false);
    connect(m_offset, &QSpinBox::valueChanged, this, &DrawsTab::offsetEdited);
    m_typingPause = new QTimer(this);
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(kTypingPauseMs);
    connect(m_typingPause, &QTimer::timeout, this, &DrawsTab::takeTypedOffset);
    connect(m_offset->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this] {
        m_typing = true;
        m_typingPause->start();
    });
    connect(m_offset, &QSpinBox::editingFinished, this, [this] {
        m_typingPause->stop();
        if (!m_typing)
            return;
        m_typing = false;
        // The spin box has read the text into its value; a value that equals
        // the previous one sends no change, so it is taken here.
        offsetEdited(m_offset->value());
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label);
    bottom->addWidget(m_offset);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
}

void DrawsTab::setPopupActions(const QList<QAction*>& actions)
{
    // Added after the commands whose keys the list already holds, which stay.
    m_list->addActions(actions);
}

void DrawsTab::refreshList(bool force)
{
    m_model->refresh(force);
    m_showingOffset = true;
    // The spin edit cannot hold an upper bound below its lower one; an empty
    // archive keeps it at 0..0.
    m_offset->setRange(0, std::max(0, offsetUpperBound()));
    m_showingOffset = false;
    showOffset();
}

void DrawsTab::showOffset()
{
    if (m_typing)
        return;
    m_showingOffset = true;
    m_offset->setValue(m_ws.archive().drawsOffset());
    m_showingOffset = false;
}

void DrawsTab::takeTypedOffset()
{
    bool ok = false;
    m_offset->cleanText().toInt(&ok);
    if (!ok)
        return;
    // The field reads its own text (a text equal to its value is left as it
    // is, the cursor too); the archive then moves once.
    m_showingOffset = true;
    m_offset->interpretText();
    m_showingOffset = false;
    offsetEdited(m_offset->value());
}

int DrawsTab::contentsWidth() const
{
    const int columns = m_list->header()->length();
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    return columns + scrollBar + 2 * m_list->frameWidth() + 8;
}

int DrawsTab::offsetUpperBound() const
{
    return m_ws.archive().count() - 1;
}

void DrawsTab::setBusy(bool busy)
{
    m_offset->setEnabled(!busy || m_offset->hasFocus());
    if (busy || !m_pendingOffset)
        return;
    // Taken once the work has wholly ended, not inside its last step.
    QTimer::singleShot(0, this, [this] {
        if (!m_pendingOffset || m_ws.busy())
            return;
        const int value = *m_pendingOffset;
        m_pendingOffset.reset();
        offsetEdited(value);
    });
}

void DrawsTab::offsetEdited(int value)
{
    if (m_showingOffset)
        return;
    if (m_ws.busy()) {
        m_pendingOffset = value;
        return;
    }
    m_ws.setDrawsOffset(value);
    // The archive may have brought the value into its range.
    if (m_offset->value() != m_ws.archive().drawsOffset())
        showOffset();
}

std::vector<int> DrawsTab::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DrawsTab::firstSelectedRow() const
{
    const auto rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

void DrawsTab::clearSelection()
{
    m_list->selectionModel()->clearSelection();
}

}  // namespace zircon
