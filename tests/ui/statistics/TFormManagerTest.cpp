/*
 * Drives the favourites manager dialog against a sample window's statistics registry: each test
 * builds a TFormManager over the workspace, works its tree and actions, then checks the tree or
 * the registry. Renames are answered through the dialog runner and imports and exports through the
 * file dialog answerer, so no real window ever waits for a user. The tests show that marks,
 * captions and the ordering option stay inside the dialog until applyTo copies them into the
 * registry, and that the statistics tab's chooser follows what was applied.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QTreeWidget>

#include "core/IniFile.h"
#include "core/IniStore.h"
#include "shell/StatisticsView.h"
#include "shell/Workspace.h"
#include "stats/StatClassInfo.h"
#include "stats/TStatList.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/SampleWindow.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/statistics/TFormManager.h"

namespace zircon {
namespace {

// A new fixture, and with it a new sample window w, is built for each test; list() is that
// window's registry, which the tests edit in place.
class TFormManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both hooks are set through free functions and outlive the dialog, so without this reset
        // a later test's dialogs would still be answered by this test's lambdas.
        setDialogRunner({});
        setFileDialogAnswerer({});
    }

    TStatList& list() { return w->workspace().statList(); }
    // The caption a method has with no alias: the title its class gives for the method's
    // parameter. Tree texts and exported names are compared against it.
    QString defaultTitle(int i) { return list().Items(i).StatClass->title(list().Items(i).Param); }
    // A snapshot of every alias in registry order, compared before and after dialog work to prove
    // the registry was not touched.
    std::vector<QString> aliases()
    {
        std::vector<QString> a;
        for (int i = 0; i < list().Count(); ++i)
            a.push_back(list().Items(i).Alias);
        return a;
    }
    // Answers the rename box with `text`.
    void renameTo(TFormManager& dialog, int method, const QString& text)
    {
        // The rename command acts on the current item, so the method's node is made current first.
        dialog.treeView()->setCurrentItem(dialog.methodNode(method));
        // Stands in for the modal input box: checks its title and prompt, types the text and
        // accepts as a user pressing OK would. The text is captured by value because the lambda is
        // called later, from inside the triggered action.
        setDialogRunner([text](QDialog& d) {
            auto& input = dynamic_cast<QInputDialog&>(d);
            EXPECT_EQ(input.windowTitle(), QStringLiteral("Переименование"));
            EXPECT_EQ(input.labelText(), QStringLiteral("Введите наименование фильтра:"));
            input.setTextValue(text);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerRename")));
    }

    test::SampleWindow w;
};

TEST_F(TFormManagerTest, TheTreeHoldsTheAvailableMethodsUnderTheirGroups)
{
    // The alias and the two favourites are set before the dialog is built, so the tree must take
    // both from the registry.
    list().Items(3).Alias = QStringLiteral("Мой метод");
    list().SetFavorites(list().ItemCode(0) + u',' + list().ItemCode(3));
    TFormManager dialog(w->workspace());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Менеджер избранных методов расчета статистики"));
    EXPECT_EQ(dialog.countLabel()->text(), QStringLiteral("всего %1 методов").arg(list().Count()));
    // Distinct groups in order of first appearance in the registry; the tree must have one
    // top-level item per group in this same order.
    std::vector<int> groups;
    for (int i = 0; i < list().Count(); ++i) {
        const int g = list().Items(i).StatClass->group;
        if (std::find(groups.begin(), groups.end(), g) == groups.end())
            groups.push_back(g);
    }
    QTreeWidget* tree = dialog.treeView();
    ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(groups.size()));
    int shown = 0;
    for (int n = 0; n < tree->topLevelItemCount(); ++n) {
        QTreeWidgetItem* group = tree->topLevelItem(n);
        EXPECT_EQ(group->text(0), statGroupCaption(groups[size_t(n)]));
        EXPECT_TRUE(group->isExpanded());
        int last = -1;
        for (int k = 0; k < group->childCount(); ++k) {
            // Each method node keeps its registry index under Qt::UserRole + 1; strictly rising
            // indices within a group show registry order is kept.
            const int i = group->child(k)->data(0, Qt::UserRole + 1).toInt();
            EXPECT_GT(i, last) << "registry order";
            last = i;
            EXPECT_TRUE(list().IsAvailable(i));
            EXPECT_EQ(list().Items(i).StatClass->group, groups[size_t(n)]);
            EXPECT_EQ(group->child(k)->text(0), list().DisplayTitle(i));
            shown += group->child(k)->checkState(0) == Qt::Checked;
        }
    }
    // Only the two favourites, methods 0 and 3, are checked.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dialog.methodNode(3)->text(0), QStringLiteral("Мой метод"));
}

TEST_F(TFormManagerTest, MarksFollowClicksAndTheGroupCommands)
{
    TFormManager dialog(w->workspace());
    QTreeWidgetItem* group = dialog.groupNode(1);
    ASSERT_NE(group, nullptr);
    ASSERT_GT(group->childCount(), 1);
    QTreeWidgetItem* node = group->child(1);

    // Rename, restore and describe need a method node; the group commands any node.
    dialog.treeView()->setCurrentItem(group);
    // States are recomputed while the group node is current, so these reflect a group selection.
    dialog.actions().updateStates();
    EXPECT_TRUE(dialog.actions().enabledNow(QStringLiteral("ManagerCheckGroup")));
    EXPECT_FALSE(dialog.actions().enabledNow(QStringLiteral("ManagerRename")));
    EXPECT_FALSE(dialog.actions().enabledNow(QStringLiteral("ManagerRestore")));
    EXPECT_FALSE(dialog.actions().enabledNow(QStringLiteral("ManagerDescribe")));
    dialog.treeView()->setCurrentItem(node);
    EXPECT_TRUE(dialog.actions().enabledNow(QStringLiteral("ManagerRename")));

    auto marks = [&](QTreeWidgetItem* g) {
        int n = 0;
        for (int k = 0; k < g->childCount(); ++k)
            n += g->child(k)->checkState(0) == Qt::Checked;
        return n;
    };
    // Starting from nothing checked makes each later count the work of one click or command.
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerUncheckAll")));
    for (int n = 0; n < dialog.treeView()->topLevelItemCount(); ++n)
        EXPECT_EQ(marks(dialog.groupNode(n)), 0);
    // Emitting the signal runs the dialog's slot as a mouse click would; on a method node it marks
    // the method.
    emit dialog.treeView()->itemClicked(node, 0);
    EXPECT_EQ(node->checkState(0), Qt::Checked);
    emit dialog.treeView()->itemClicked(group, 0);
    EXPECT_EQ(marks(group), 1) << "a click on a group changes nothing";
    // On a method node the group commands act on its group.
    dialog.treeView()->setCurrentItem(node);
    // The current item is a method node, so the whole of that method's group is checked.
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerCheckGroup")));
    EXPECT_EQ(marks(group), group->childCount());
    EXPECT_EQ(marks(dialog.groupNode(0)), 0);
    dialog.treeView()->setCurrentItem(dialog.groupNode(0));
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerCheckGroup")));
    // Checking and then unchecking group 0 shows the uncheck touches only that group: the other
    // group stays fully marked.
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerUncheckGroup")));
    EXPECT_EQ(marks(dialog.groupNode(0)), 0);
    EXPECT_EQ(marks(group), group->childCount());
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerCheckAll")));
    for (int n = 0; n < dialog.treeView()->topLevelItemCount(); ++n)
        EXPECT_EQ(marks(dialog.groupNode(n)), dialog.groupNode(n)->childCount());
}

TEST_F(TFormManagerTest, OkStoresMarksCaptionsAndOptionsAndCancelNothing)
{
    const int a = 0;
    const int b = 1;
    // The same edits are made twice: first the dialog is dropped without applyTo, as on cancel,
    // then applied; each expectation is written through ok so one body checks both outcomes.
    for (bool ok : {false, true}) {
        // Every method is shown again before each round, so the click on method a unchecks it and
        // is the only change of marks.
        list().ShowAll();
        list().Items(b).Alias = QStringLiteral("Старое имя");
        const bool ordered = list().Ordered;
        TFormManager dialog(w->workspace());
        emit dialog.treeView()->itemClicked(dialog.methodNode(a), 0);
        // The default title in upper case must not become an alias once applied: a caption that
        // differs from the default only in letter case counts as the default.
        renameTo(dialog, a, defaultTitle(a).toUpper());  // the default title in another case
        renameTo(dialog, b, QStringLiteral("Новое имя"));
        dialog.orderedBox()->setChecked(!ordered);
        if (ok)
            dialog.applyTo(w->workspace());
        EXPECT_EQ(list().IsShown(a), !ok) << ok;
        EXPECT_TRUE(list().Items(a).Alias.isEmpty()) << "no alias for the default title: " << ok;
        EXPECT_EQ(list().Items(b).Alias, ok ? QStringLiteral("Новое имя") : QStringLiteral("Старое имя"));
        EXPECT_EQ(list().Ordered, ok ? !ordered : ordered);
        // One unmarked method is enough to make AllShown false after applying.
        EXPECT_EQ(list().AllShown, !ok) << "one method unmarked";
    }
    // "Вернуть" gives the default title back.
    TFormManager dialog(w->workspace());
    dialog.treeView()->setCurrentItem(dialog.methodNode(b));
    // Restore sets the node back to the class's default title; applying it then clears the alias
    // the applied round stored.
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerRestore")));
    EXPECT_EQ(dialog.methodNode(b)->text(0), defaultTitle(b));
    dialog.applyTo(w->workspace());
    EXPECT_TRUE(list().Items(b).Alias.isEmpty());
}

TEST_F(TFormManagerTest, ImportedAndExportedNamesReachTheRegistryOnlyOnOk)
{
    const QString file = w.dir.file(QStringLiteral("names.flt"));
    {
        // A names file holding one name only, for method 2, in the STRINGS_ section of the
        // workspace's language; update replaces the file's content with ini.
        IniFile ini;
        ini.writeString(QStringLiteral("STRINGS_") + w->workspace().languageName(), list().ItemCode(2),
                        QStringLiteral("Из файла"));
        IniStore(file).update([&](IniFile& f) { f = ini; });
    }
    std::vector<FileDialogRequest> requests;
    // Every file dialog is recorded and answered with the same file, so the test can check that
    // import asked to open and export asked to save.
    setFileDialogAnswerer([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return file;
    });
    // Method 4 has its own alias, which the file does not name.
    list().Items(4).Alias = QStringLiteral("Своё");
    const std::vector<QString> before = aliases();

    TFormManager dialog(w->workspace());
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerImport")));
    EXPECT_EQ(dialog.methodNode(2)->text(0), QStringLiteral("Из файла"));
    // Import resets a method the file does not name to its default title in the tree.
    EXPECT_EQ(dialog.methodNode(4)->text(0), defaultTitle(4)) << "a method the file does not name";
    EXPECT_EQ(aliases(), before) << "imported into the tree only";

    renameTo(dialog, 5, QStringLiteral("Пятый"));
    ASSERT_TRUE(dialog.actions().trigger(QStringLiteral("ManagerExport")));
    EXPECT_EQ(aliases(), before) << "the export leaves the registry alone";
    const IniFile written = IniStore(file).load();
    const QString section = QStringLiteral("STRINGS_") + w->workspace().languageName();
    EXPECT_EQ(written.readString(section, list().ItemCode(2)), QStringLiteral("Из файла"));
    EXPECT_EQ(written.readString(section, list().ItemCode(5)), QStringLiteral("Пятый"));
    // Export writes every method's current caption, defaults included, and no options section.
    EXPECT_EQ(written.readString(section, list().ItemCode(0)), defaultTitle(0)) << "every name";
    EXPECT_FALSE(written.hasSection(QStringLiteral("FILTERS"))) << "no options";

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_TRUE(requests[1].save);
    for (const FileDialogRequest& r : requests) {
        EXPECT_EQ(r.filter, QStringLiteral("Наименования фильтров (*.flt)"));
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("flt"));
        EXPECT_EQ(r.directory, w->workspace().paths().dir) << "the program's own folder";
    }
    // Cancel: nothing changed (the dialog is dropped unapplied).
    EXPECT_EQ(aliases(), before);
    // Applying afterwards carries the imported name into the registry and clears method 4's alias,
    // which the import reset in the tree.
    dialog.applyTo(w->workspace());
    EXPECT_EQ(list().Items(2).Alias, QStringLiteral("Из файла"));
    EXPECT_TRUE(list().Items(4).Alias.isEmpty());
}

// The chooser of the statistics tab follows the favourites chosen in the manager.
TEST_F(TFormManagerTest, HidingAGroupEmptiesItFromTheChooser)
{
    // The manager opens modally through the runner; this answer unchecks the group of the tree's
    // first top-level item and accepts, so the window applies the dialog.
    setDialogRunner([](QDialog& d) {
        auto& manager = dynamic_cast<TFormManager&>(d);
        manager.treeView()->setCurrentItem(manager.groupNode(0));
        manager.actions().trigger(QStringLiteral("ManagerUncheckGroup"));
        return int(QDialog::Accepted);
    });
    // F7 and Ctrl+F7 stay with keeping and deleting.
    EXPECT_TRUE(w->actions().action(QStringLiteral("FiltersManager"))->shortcut().isEmpty());
    EXPECT_TRUE(w->actions().action(QStringLiteral("FiltersReset"))->shortcut().isEmpty());
    // The tree's groups follow registry order, so its first group is the group of method 0.
    const int hiddenGroup = list().Items(0).StatClass->group;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("FiltersManager")));
    const auto& entries = w->statisticsTab()->view().statEntries();
    ASSERT_FALSE(entries.empty());
    for (const StatChooserEntry& e : entries)
        EXPECT_NE(e.group, hiddenGroup) << e.text.toStdString();
    EXPECT_FALSE(list().AllShown);
    // Accepting also stores the favourites in the favourites file.
    const IniFile stored = IniStore(w->workspace().paths().favourites).load();
    EXPECT_FALSE(stored.readString(QStringLiteral("FILTERS"), QStringLiteral("Favorites")).isEmpty());

    // "Все доступные статистики": asked first, No keeps the favourites.
    std::vector<QString> asked;
    bool yes = false;
    // Replaces the yes/no box: records each question, checks that No is the default, and answers
    // with yes.
    w->host().setAnswerer([&](MessageKind, const QString& text, bool defaultNo) {
        asked.push_back(text);
        EXPECT_TRUE(defaultNo);
        return yes;
    });
    // Answered No: the favourites are kept.
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("FiltersReset")));
    EXPECT_FALSE(list().AllShown);
    yes = true;
    ASSERT_TRUE(w->actions().trigger(QStringLiteral("FiltersReset")));
    EXPECT_TRUE(list().AllShown);
    // With every method shown again, the hidden group is back at the front of the chooser.
    EXPECT_EQ(w->statisticsTab()->view().statEntries().front().group, hiddenGroup);
    EXPECT_EQ(asked, (std::vector<QString>(2, QStringLiteral("Вы действительно хотите сбросить список избранных фильтров?"))));
}

}  // namespace
}  // namespace zircon
