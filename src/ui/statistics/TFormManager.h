#pragma once
// The dialog "Менеджер избранных методов расчета статистики": the available
// methods under their groups, marked when they are favourites, with their
// captions; commands to mark, unmark, rename and describe them and to import
// and export the captions through name files; three options for how the
// method lists show names. Everything happens on a copy (FilterManagerTree);
// OK hands it to the registry, Cancel drops it.
#include <QDialog>

#include <memory>

#include "workbench/FilterManagerTree.h"

class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zircon {

class ActionSet;
class Workspace;

class TFormManager : public QDialog {
    Q_OBJECT
public:
    explicit TFormManager(Workspace& workspace, QWidget* parent = nullptr);
    ~TFormManager() override;

    const FilterManagerTree& tree() const { return m_tree; }
    QTreeWidget* treeView() const { return m_view; }
    QCheckBox* orderedBox() const { return m_ordered; }
    QCheckBox* groupNameBox() const { return m_groupName; }
    QCheckBox* methodFlagsBox() const { return m_methodFlags; }
    QLabel* countLabel() const { return m_count; }
    ActionSet& actions() { return *m_actions; }

    // The node of registry item `method`, or nullptr.
    QTreeWidgetItem* methodNode(int method) const;
    // The node of the n-th group, or nullptr.
    QTreeWidgetItem* groupNode(int n) const;

    // Toggles the mark of a method node (a click on it); a group node is left alone.
    void toggle(QTreeWidgetItem* node);

    // OK: the registry takes the tree and the options.
    void applyTo(Workspace& workspace) const;

private:
    void buildCommands();
    void rebuild();
    void syncNodes();
    ManagedMethod* selectedMethod();
    int selectedGroup() const;  // index into m_tree.groups, -1 for none
    void markGroup(bool shown);
    void rename();
    void restoreName();
    void describe();
    void importNames();
    void exportNames();

    Workspace& m_ws;
    FilterManagerTree m_tree;
    std::unique_ptr<ActionSet> m_actions;
    QTreeWidget* m_view = nullptr;
    QCheckBox* m_ordered = nullptr;
    QCheckBox* m_groupName = nullptr;
    QCheckBox* m_methodFlags = nullptr;
    QLabel* m_count = nullptr;
};

// The manager (RunFilterManager): true when it was closed with OK and the
// registry took its changes.
bool RunFilterManager(Workspace& workspace, QWidget* parent = nullptr);

}  // namespace zircon
