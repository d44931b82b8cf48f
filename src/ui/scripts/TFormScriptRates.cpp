/*
 * Shows the given ratings as a six-column, read-only table in a sortable list, with a Close button
 * and Ctrl+C copying of the selected rows. After the list is built, its column state is restored
 * from the form-state store, and it is saved back when the dialog is destroyed. Both steps use the
 * same section and list name, and both are skipped when no store is given.
 */
#include "ui/scripts/TFormScriptRates.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/Tr.h"
#include "shell/CatalogueColumns.h"
#include "ui/main/ActionSet.h"
#include "ui/main/WindowStateStore.h"
#include "ui/widgets/ListCopy.h"
#include "ui/widgets/TRSortListView.h"

namespace zircon {
namespace {

// These two names together key the stored list state, so restore and save must use the same pair
// or the saved columns are never found again.
const QString kSection = QStringLiteral("TFormScriptRates");
const QString kListName = QStringLiteral("lvRates");

}  // namespace

TFormScriptRates::TFormScriptRates(const std::vector<CatalogueRating>& ratings, Host& host, IniStore* formState,
                                   QWidget* parent)
    : QDialog(parent), m_formState(formState)
{
    setObjectName(QStringLiteral("TFormScriptRates"));
    setWindowTitle(zircon::tr("Оценки пользователей"));
    // The model is sized to the ratings up front, so each cell is placed with setItem; the six
    // columns match the six captions and the six fields taken from each rating.
    auto* model = new QStandardItemModel(int(ratings.size()), 6, this);
    model->setHorizontalHeaderLabels(catalogueRatingCaptions());
    for (size_t r = 0; r < ratings.size(); ++r) {
        const CatalogueRating& x = ratings[r];
        const QString cells[6] = {x.name, x.rate, x.date, x.program, x.version, x.notes};
        for (int c = 0; c < 6; ++c)
            model->setItem(int(r), c, new QStandardItem(cells[c]));
    }
    m_list = new TRSortListView(this);
    m_list->setObjectName(kListName);
    m_list->setSourceModel(model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Default widths for the name and date columns, set before the restore so that a stored state
    // overrides them.
    m_list->setColumnWidth(0, 140);
    m_list->setColumnWidth(2, 150);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(zircon::tr("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    // The only button has the reject role, so the dialog always ends as Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormScriptRates::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(720, 360);
    // Ctrl+C copies the selected rows, as in every list of the program.
    m_actions = std::make_unique<ActionSet>(host, [] { return false; });
    addCopyCommands(*m_actions, this);
    if (m_formState) {
        try {
            // Runs last, once the model and default widths exist, so the stored widths win over
            // the defaults.
            restoreListState(*m_formState, kSection, m_list, kListName);
        } catch (const std::exception&) {
            // A damaged stored column leaves the list as built.
        }
    }
}

TFormScriptRates::~TFormScriptRates()
{
    if (m_formState) {
        try {
            // Saving in the destructor stores the columns however the dialog ends; m_list is still
            // alive here because the QWidget base destructor, which deletes child widgets, runs
            // after this body.
            saveListState(*m_formState, kSection, m_list, kListName);
        } catch (const std::exception&) {
            // The columns are a convenience; a file that cannot be written keeps the last ones.
        }
    }
}

}  // namespace zircon
