/*
 * Builds the catalogue pane: a title, the filter box, the download button, a hidden reason line
 * and a sortable list whose TRSortListView proxy sits over an OnlineScriptsModel. The pane does no
 * network work itself: filter choices and double-clicks leave through hooks its owner sets, the
 * button mirrors a QAction handed in by setDownloadAction, and the pop-up menu exists only once
 * setPopupActions has added actions. Selection moves in both directions between proxy and model
 * rows, so callers work with source rows and entry ids.
 */
#include "ui/scripts/OnlineScriptsPane.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "online/ScriptCatalogue.h"
#include "shell/CatalogueColumns.h"
#include "ui/scripts/OnlineScriptsModel.h"
#include "ui/widgets/TRSortListView.h"
#include "ui/widgets/TRSortProxyModel.h"

namespace zircon {
namespace {

constexpr int kInitialSortColumn = 7;

}  // namespace

OnlineScriptsPane::OnlineScriptsPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlScriptLibrary"));
    auto* title = new QLabel(zircon::tr("Online каталог сценариев"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cbScriptLibraryFilter"));
    m_filter->addItems(catalogueFilterCaptions());
    m_filter->setToolTip(zircon::tr("Фильтр сценариев"));
    m_filter->setStatusTip(m_filter->toolTip());
    // The starting filter position is set before any hook exists; QComboBox::activated fires only
    // on a user's choice, so neither this line nor setFilterPosition starts a load.
    m_filter->setCurrentIndex(2);
    // The hook may still be unset when the user picks a filter, hence the check.
    connect(m_filter, &QComboBox::activated, this, [this] {
        if (m_filterChanged)
            m_filterChanged();
    });
    m_download = new QPushButton(zircon::tr("Скачать"), this);
    m_download->setObjectName(QStringLiteral("btnScriptLibraryDownload"));
    m_download->setEnabled(false);

    m_model = new OnlineScriptsModel(this);
    m_list = new TRSortListView(this);
    m_list->setObjectName(QStringLiteral("lvOnlineScripts"));
    m_list->setSourceModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list starts sorted by kInitialSortColumn; the model itself keeps the service's order.
    m_list->setSortState(kInitialSortColumn, false);
    const QStringList captions = catalogueColumnCaptions();
    const QFontMetrics metrics = m_list->header()->fontMetrics();
    // Each column starts as its caption's width plus 36 pixels of room, e.g. a 60-pixel caption
    // gives 96; the lines below override some of them.
    for (int c = 0; c < kCatalogueColumns; ++c)
        m_list->setColumnWidth(c, metrics.horizontalAdvance(captions[c]) + 36);
    // The type column holds the visibility mark beside "Общий".
    m_list->setColumnWidth(0, metrics.horizontalAdvance(zircon::tr("Общий")) + 48);
    m_list->setColumnWidth(1, 220);
    // Sized for text shaped like the date-time pattern plus 16 pixels; column 11 then copies that
    // width.
    m_list->setColumnWidth(6, metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    m_list->setColumnWidth(11, m_list->columnWidth(6));
    // With ActionsContextMenu a right-click shows the list's own actions, which setPopupActions
    // supplies.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // Only a double-click on a real row reaches the hook; clicks on empty space give an
        // invalid index.
        if (index.isValid() && m_rowActivated)
            m_rowActivated();
    });

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(title);
    top->addStretch(1);
    auto* filterLabel = new QLabel(zircon::tr("Фильтр:"), this);
    filterLabel->setBuddy(m_filter);
    top->addWidget(filterLabel);
    top->addWidget(m_filter);
    top->addWidget(m_download);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    // The reason line stays hidden until setEmptyReason passes a non-empty text.
    m_reason = new QLabel(this);
    m_reason->setObjectName(QStringLiteral("lbOnlineScriptsReason"));
    m_reason->setWordWrap(true);
    m_reason->setContentsMargins(6, 4, 6, 4);
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reason->hide();
    layout->addWidget(m_reason);
    layout->addWidget(m_list, 1);
}

void OnlineScriptsPane::setEmptyReason(const QString& text)
{
    m_reason->setText(text);
    m_reason->setVisible(!text.isEmpty());
}

int OnlineScriptsPane::filterPosition() const
{
    return m_filter->currentIndex();
}

void OnlineScriptsPane::setFilterPosition(int position)
{
    // Out-of-range positions are ignored, e.g. a stored 9 with eight items keeps the current
    // filter.
    if (position >= 0 && position < m_filter->count())
        m_filter->setCurrentIndex(position);
}

const CatalogueEntry* OnlineScriptsPane::selectedEntry() const
{
    // The view already maps the selection back to model rows; only the first is used, and it is
    // bounds-checked against the entries.
    const std::vector<int> rows = m_list->selectedSourceRows();
    if (rows.empty())
        return nullptr;
    const auto& entries = m_model->entries();
    return size_t(rows.front()) < entries.size() ? &entries[size_t(rows.front())] : nullptr;
}

void OnlineScriptsPane::selectId(int id)
{
    const int row = m_model->rowOf(id);
    if (row < 0)
        return;
    // The model row is mapped to its place in the sorted proxy; ClearAndSelect with Rows replaces
    // any selection with that whole row, and scrollTo brings it into view.
    const QModelIndex index = m_list->proxy()->mapFromSource(m_model->index(row, 0));
    m_list->selectionModel()->setCurrentIndex(index,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void OnlineScriptsPane::setDownloadAction(QAction* action)
{
    // The button keeps its short caption and follows the command's state.
    m_download->setToolTip(action->toolTip());
    m_download->setStatusTip(action->statusTip());
    // A click triggers the action, and its changed signal keeps the button's enabled state in step
    // with the command's.
    connect(m_download, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, m_download, [this, action] { m_download->setEnabled(action->isEnabled()); });
    // The current state is copied now, since changed only fires on later changes.
    m_download->setEnabled(action->isEnabled());
}

void OnlineScriptsPane::setPopupActions(const QList<QAction*>& actions, const QList<QAction*>& rateActions)
{
    m_list->addActions(actions);
    // The submenu is parented to the list so it lives as long as the list; its menu action is
    // added after the plain actions, so "Оценить" comes last.
    auto* rate = new QMenu(zircon::tr("Оценить"), m_list);
    rate->addActions(rateActions);
    m_list->addAction(rate->menuAction());
}

}  // namespace zircon
