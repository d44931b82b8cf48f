/*
 * Builds spreadsheet-style clipboard text from a list's selected rows and attaches a copy command
 * to every suitable list of a window. addCopyCommands walks the window's item views. It skips
 * views that belong to another top-level window, header views, unnamed views and views that
 * already carry an action on the standard Copy keys. For each remaining view it registers one
 * action whose trigger calls selectedRowsText. That function takes its columns through the view's
 * header, so the copy follows the on-screen column order and visibility, and cellText flattens
 * each cell to one line.
 */
#include "ui/widgets/ListCopy.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

#include "core/Tr.h"
#include "ui/main/ActionSet.h"

namespace zircon {
namespace {

// Tabs and line breaks are the field and record separators of the output, so each becomes a space;
// "a\tb\r\nc" turns into "a b  c" with two spaces.
QString cellText(const QVariant& value)
{
    QString text = value.toString();
    text.replace(u'\t', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

bool hasOwnCopyKey(const QAbstractItemView& list)
{
    // Compares against the platform's standard Copy sequence, so a list whose own action already
    // uses those keys is not given a second action on the same keys.
    for (const QAction* a : list.actions())
        if (a->shortcut() == QKeySequence(QKeySequence::Copy))
            return true;
    return false;
}

}  // namespace

QHeaderView* columnHeader(const QAbstractItemView& list)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(&list))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(&list))
        return table->horizontalHeader();
    // Lists that draw themselves keep their header as a child.
    for (QHeaderView* h : list.findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly))
        if (h->orientation() == Qt::Horizontal)
            return h;
    return nullptr;
}

QString selectedRowsText(const QAbstractItemView& list)
{
    const QAbstractItemModel* model = list.model();
    const QItemSelectionModel* selection = list.selectionModel();
    if (!model || !selection)
        return {};
    // Selection ranges may overlap and come in click order, so rows are gathered and then sorted
    // and deduplicated; ranges 5–6 and 2–5 give 5,6,2,3,4,5 and end as 2,3,4,5,6.
    QList<int> rows;
    for (const QItemSelectionRange& range : selection->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    if (rows.isEmpty())
        return {};
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    QList<int> columns;
    const QHeaderView* header = columnHeader(list);
    if (header) {
        // Walking visual positions and mapping each to its logical section gives the screen order;
        // a section dragged from position 2 to 0 is copied first. Hidden and zero-width sections
        // are left out.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0)
                columns.append(logical);
        }
    } else {
        // Without a header, every model column is copied in model order.
        for (int c = 0; c < model->columnCount(); ++c)
            columns.append(c);
    }

    QString text;
    auto addLine = [&text](const QStringList& cells) {
        text += cells.join(u'\t');
        text += u'\n';
    };
    // The caption line uses the same column list as the rows, so captions and cells stay aligned;
    // it is written even when every caption is empty.
    QStringList cells;
    for (int c : columns)
        cells.append(cellText(model->headerData(c, Qt::Horizontal, Qt::DisplayRole)));
    addLine(cells);
    for (int r : rows) {
        cells.clear();
        for (int c : columns)
            cells.append(cellText(model->index(r, c).data(Qt::DisplayRole)));
        addLine(cells);
    }
    return text;
}

void addCopyCommands(ActionSet& actions, QWidget* window)
{
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
        if (list->window() != window || qobject_cast<QHeaderView*>(list) || list->objectName().isEmpty()
            || hasOwnCopyKey(*list))
            continue;
        // Taken before the command is created, so `first` is one of the list's own actions and the
        // copy can be placed before it.
        QAction* first = list->actions().isEmpty() ? nullptr : list->actions().front();
        QAction* copy = actions.add(
            {"CopyRows", ZT("Копировать"), ZT("Копировать выделенные строки в буфер обмена с заголовками столбцов"),
             QKeySequence(QKeySequence::Copy),
             [list] { return list->selectionModel() && list->selectionModel()->hasSelection(); },
             [list] {
                 // The selection is read when the command fires, not when it is made; a null
                 // clipboard means nothing is copied.
                 if (QClipboard* clipboard = QGuiApplication::clipboard())
                     clipboard->setText(selectedRowsText(*list));
             },
             {}, false, list});
        // One command per list: the set finds it by the list's name.
        copy->setObjectName(QStringLiteral("CopyRows") + list->objectName());
        // The copy leads the pop-up menu, apart from the list's own commands.
        list->removeAction(copy);
        // Removing and reinserting moves the action whether or not it was already in the list. A
        // null `first` appends, which for a list with no actions is the top.
        list->insertAction(first, copy);
        if (first) {
            auto* separator = new QAction(list);
            separator->setSeparator(true);
            list->insertAction(first, separator);
        }
        // The pop-up menu now shows exactly the list's actions in their order, so the copy and its
        // separator come first.
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

}  // namespace zircon
