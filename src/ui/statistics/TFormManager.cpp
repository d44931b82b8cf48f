/*
 * Edits a working copy of the favourite-method tree taken from the workspace's statistic list.
 * Top-level items of the QTreeWidget mirror groups and their children mirror methods. Each item
 * stores its group's position and its registry item in data roles. rebuild() creates the items,
 * and syncNodes() copies captions and check marks from m_tree onto them. Every command changes
 * m_tree first and then calls syncNodes(). The same QActions serve the button column and the
 * tree's pop-up menu. Nothing reaches the workspace until RunFilterManager sees OK and calls
 * applyTo, which merges in the three display options.
 */
#include "ui/statistics/TFormManager.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IniStore.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"
#include "stats/StatClassInfo.h"
#include "stats/TStatList.h"
#include "ui/main/ActionSet.h"
#include "ui/statistics/TFormFilterHelp.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"

namespace zircon {

namespace {

// A method node holds its registry item; a group node its group's position.
constexpr int kMethodRole = Qt::UserRole + 1;
// Group items and method items both carry their group's position, so selectedGroup works whichever
// kind is current. Group items carry -1 as their method.
constexpr int kGroupRole = Qt::UserRole + 2;

// ZT only marks the text; it is translated where it is used, through zircon::tr.
const char* const kNamesFilter = ZT("Наименования фильтров (*.flt)");

// Manager Restore uses this: it is the class's title for the method's parameter.
QString defaultTitle(const TStatList& list, int method)
{
    const TStatMethod& m = list.Items(method);
    return m.StatClass->title(m.Param);
}

}  // namespace

TFormManager::TFormManager(Workspace& workspace, QWidget* parent)
    : QDialog(parent), m_ws(workspace), m_tree(workspace.statList())
{
    setObjectName(QStringLiteral("TFormManager"));
    setWindowTitle(zircon::tr("Менеджер избранных методов расчета статистики"));
    resize(720, 560);

    auto* label = new QLabel(zircon::tr("Отметьте методы расчета статистики, которые Вы хотите использовать:"), this);
    m_count = new QLabel(fmt(zircon::tr("всего %d методов"), workspace.statList().Count()), this);
    m_count->setObjectName(QStringLiteral("lbCount"));
    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("tvFilters"));
    m_view->setHeaderHidden(true);
    // The pop-up menu shows exactly the actions added to m_view in the loop below, separators
    // included.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    label->setBuddy(m_view);
    // A click anywhere on a row toggles it, not only a click on its box. toggle ignores group
    // rows.
    connect(m_view, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { toggle(node); });

    auto* options = new QGroupBox(zircon::tr(" Параметры вывода наименований в списках методов расчета статистики "), this);
    m_ordered = new QCheckBox(zircon::tr("Сортировать списки по названию метода"), options);
    m_ordered->setObjectName(QStringLiteral("cbOrdered"));
    m_groupName = new QCheckBox(zircon::tr("Отображать идентификатор группы { xxx } перед названием метода"), options);
    m_groupName->setObjectName(QStringLiteral("cbShowGroupName"));
    m_methodFlags = new QCheckBox(zircon::tr("Отображать особенности метода [ YYY ] после названия метода"), options);
    m_methodFlags->setObjectName(QStringLiteral("cbShowMethodFlags"));
    // The check boxes start from the tree, and only applyTo reads them back.
    m_ordered->setChecked(m_tree.ordered);
    m_groupName->setChecked(m_tree.showGroupName);
    m_methodFlags->setChecked(m_tree.showMethodFlags);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_ordered);
    optionsLayout->addWidget(m_groupName);
    optionsLayout->addWidget(m_methodFlags);

    // The loop below looks actions up by name, so they must exist before it runs.
    buildCommands();
    auto* commands = new QVBoxLayout;
    const char* const order[] = {"ManagerCheckAll",   "ManagerUncheckAll", "ManagerCheckGroup", "ManagerUncheckGroup",
                                 "-",                 "ManagerRename",     "ManagerRestore",    "ManagerDescribe",
                                 "-",                 "ManagerImport",     "ManagerExport"};
    for (const char* name : order) {
        // "-" adds spacing in the button column and a separator action in the menu; m_view owns
        // the separator.
        if (*name == '-') {
            commands->addSpacing(8);
            auto* separator = new QAction(m_view);
            separator->setSeparator(true);
            m_view->addAction(separator);
            continue;
        }
        QAction* a = m_actions->action(QString::fromLatin1(name));
        auto* button = new QToolButton(this);
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        commands->addWidget(button);
        // The button and the menu entry share one QAction, so they are enabled and disabled
        // together.
        m_view->addAction(a);
    }
    commands->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(zircon::tr("Сохранить изменения и закрыть окно"));
    buttons->button(QDialogButtonBox::Cancel)->setToolTip(zircon::tr("Отменить изменения и закрыть окно"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormManager::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormManager::reject);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_view, 1);
    middle->addLayout(commands);
    auto* top = new QHBoxLayout;
    top->addWidget(label, 1);
    top->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(options);
    layout->addWidget(buttons);

    // rebuild() comes after buildCommands because syncNodes calls m_actions->updateStates. Moving
    // the current item re-checks the enable predicates.
    rebuild();
    connect(m_view, &QTreeWidget::currentItemChanged, m_actions.get(), &ActionSet::updateStates);
}

TFormManager::~TFormManager() = default;

void TFormManager::buildCommands()
{
    m_actions = std::make_unique<ActionSet>(m_ws.host(), [this] { return m_ws.busy(); }, this);
    // hasTree needs at least one group. onNode accepts any item. onMethod accepts only child
    // items. Import and Export have no predicate.
    auto hasTree = [this] { return m_view->topLevelItemCount() > 0; };
    auto onNode = [this] { return m_view->currentItem() != nullptr; };
    auto onMethod = [this] { return selectedMethod() != nullptr; };
    m_actions->add({"ManagerUncheckAll", ZT("Сбросить все"), ZT("Снять отметки со всех фильтров"), {}, hasTree,
                    [this] { m_tree.markAll(-1, false); syncNodes(); }, {}});
    m_actions->add({"ManagerCheckAll", ZT("Выбрать все"), ZT("Поставить отметки у всех фильтров"), {}, hasTree,
                    [this] { m_tree.markAll(-1, true); syncNodes(); }, {}});
    m_actions->add({"ManagerUncheckGroup", ZT("Сбросить группу"), ZT("Снять отметки со всех фильтров группы"), {},
                    onNode, [this] { markGroup(false); }, {}});
    m_actions->add({"ManagerCheckGroup", ZT("Выбрать группу"), ZT("Поставить отметки у всех фильтров группы"), {},
                    onNode, [this] { markGroup(true); }, {}});
    m_actions->add({"ManagerRename", ZT("Переименовать"), ZT("Переименовать фильтр"), {}, onMethod,
                    [this] { rename(); }, {}, kOpensDialog});
    m_actions->add({"ManagerRestore", ZT("Вернуть"), ZT("Вернуть наименование \"по умолчанию\""), {}, onMethod,
                    [this] { restoreName(); }, {}});
    m_actions->add({"ManagerDescribe", ZT("Описание"), ZT("Справочная информация о выделенном методе расчета статистики"),
                    {}, onMethod, [this] { describe(); }, {}, kOpensDialog});
    m_actions->add({"ManagerImport", ZT("Импорт названий"), ZT("Импорт названий фильтров из файла"), {}, {},
                    [this] { importNames(); }, {}, kOpensDialog});
    m_actions->add({"ManagerExport", ZT("Экспорт названий"), ZT("Экспорт названий фильтров в файл"), {}, {},
                    [this] { exportNames(); }, {}, kOpensDialog});
}

void TFormManager::rebuild()
{
    m_view->clear();
    // Item positions follow container positions: top-level item g is groups[g], and its child k is
    // methods[k]. syncNodes, toggle and selectedMethod rely on this. Texts and check states are
    // filled in by syncNodes, not here.
    for (size_t g = 0; g < m_tree.groups.size(); ++g) {
        auto* group = new QTreeWidgetItem(m_view, QStringList{m_tree.groups[g].caption});
        group->setData(0, kGroupRole, static_cast<int>(g));
        group->setData(0, kMethodRole, -1);
        for (const ManagedMethod& m : m_tree.groups[g].methods) {
            auto* node = new QTreeWidgetItem(group);
            node->setData(0, kGroupRole, static_cast<int>(g));
            node->setData(0, kMethodRole, m.method);
        }
    }
    m_view->expandAll();
    syncNodes();
}

void TFormManager::syncNodes()
{
    for (int g = 0; g < m_view->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_view->topLevelItem(g);
        // Indexing assumes the items still have the same shape as m_tree, as rebuild left them.
        const auto& methods = m_tree.groups[size_t(g)].methods;
        for (int k = 0; k < group->childCount(); ++k) {
            QTreeWidgetItem* node = group->child(k);
            node->setText(0, methods[size_t(k)].caption);
            node->setCheckState(0, methods[size_t(k)].shown ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_actions->updateStates();
}

// A linear scan by registry item; it returns nullptr when no child holds `method`.
QTreeWidgetItem* TFormManager::methodNode(int method) const
{
    for (int g = 0; g < m_view->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_view->topLevelItem(g);
        for (int k = 0; k < group->childCount(); ++k)
            if (group->child(k)->data(0, kMethodRole).toInt() == method)
                return group->child(k);
    }
    return nullptr;
}

QTreeWidgetItem* TFormManager::groupNode(int n) const
{
    return m_view->topLevelItem(n);
}

void TFormManager::toggle(QTreeWidgetItem* node)
{
    // Group items have no parent and are not toggled.
    if (!node || !node->parent())
        return;
    const int g = node->data(0, kGroupRole).toInt();
    // The method is found by the item's position under its parent, not by kMethodRole.
    ManagedMethod& m = m_tree.groups[size_t(g)].methods[size_t(node->parent()->indexOfChild(node))];
    m.shown = !m.shown;
    syncNodes();
}

ManagedMethod* TFormManager::selectedMethod()
{
    QTreeWidgetItem* node = m_view->currentItem();
    // The result points into m_tree, so it is invalid once m_tree is reassigned, as happens in
    // importNames.
    if (!node || !node->parent())
        return nullptr;
    const int g = node->data(0, kGroupRole).toInt();
    return &m_tree.groups[size_t(g)].methods[size_t(node->parent()->indexOfChild(node))];
}

int TFormManager::selectedGroup() const
{
    const QTreeWidgetItem* node = m_view->currentItem();
    // -1 when nothing is current. Both kinds of item give their group's position.
    return node ? node->data(0, kGroupRole).toInt() : -1;
}

void TFormManager::markGroup(bool shown)
{
    const int g = selectedGroup();
    if (g < 0)
        return;
    // markAll receives the group's own `group` value, not its position g.
    m_tree.markAll(m_tree.groups[size_t(g)].group, shown);
    syncNodes();
}

void TFormManager::rename()
{
    ManagedMethod* m = selectedMethod();
    if (!m)
        return;
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("TFormRename"));
    input.setWindowTitle(zircon::tr("Переименование"));
    input.setLabelText(zircon::tr("Введите наименование фильтра:"));
    input.setTextValue(m->caption);
    // Cancel keeps the old caption. Any accepted text, even an empty one, replaces it.
    if (runDialog(input) != QDialog::Accepted)
        return;
    m->caption = input.textValue();
    syncNodes();
}

void TFormManager::restoreName()
{
    if (ManagedMethod* m = selectedMethod()) {
        m->caption = defaultTitle(m_ws.statList(), m->method);
        syncNodes();
    }
}

void TFormManager::describe()
{
    if (const ManagedMethod* m = selectedMethod())
        ShowMethodHelp(m_ws.statList(), m->method, &m_ws.formState(), this);
}

void TFormManager::importNames()
{
    const QString file = chooseFile(this, {false, zircon::tr("Импорт названий"), zircon::tr(kNamesFilter),
                                           QStringLiteral("flt"), m_ws.paths().dir});
    if (file.isEmpty())
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Подождите пожалуйста..."));
    // The import works on a copy, and m_tree is replaced only after importNames returns. If it
    // throws, the tree the user is editing stays as it was.
    FilterManagerTree imported = m_tree;
    imported.importNames(IniStore(file).load(), m_ws.statList(), m_ws.languageName());
    m_tree = imported;
    syncNodes();
}

void TFormManager::exportNames()
{
    const QString file = chooseFile(this, saveFileRequest(zircon::tr("Экспорт названий"), zircon::tr(kNamesFilter),
                                                          QStringLiteral("flt"), windowTitle()));
    if (file.isEmpty())
        return;
    BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Подождите пожалуйста..."));
    // The export writes the names as edited in this dialog, including changes not yet applied.
    IniStore(file).update([&](IniFile& ini) { m_tree.exportNames(ini, m_ws.statList(), m_ws.languageName()); });
}

void TFormManager::applyTo(Workspace& workspace) const
{
    // The copy lets applyTo stay const and leaves the dialog's own tree unchanged when the options
    // are merged in.
    FilterManagerTree tree = m_tree;
    tree.ordered = m_ordered->isChecked();
    tree.showGroupName = m_groupName->isChecked();
    tree.showMethodFlags = m_methodFlags->isChecked();
    tree.apply(workspace.statList());
}

bool RunFilterManager(Workspace& workspace, QWidget* parent)
{
    TFormManager dialog(workspace, parent);
    // On Cancel the workspace is left untouched and false is returned.
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.applyTo(workspace);
    return true;
}

}  // namespace zircon
