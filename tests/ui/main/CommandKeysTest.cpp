#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTreeView>

#include "ui/main/ActionSet.h"
#include "ui/combs/CombsListView.h"
#include "ui/combs/CombsTab.h"
#include "ui/draws/DrawsTab.h"
#include "ui/scripts/ScriptTab.h"
#include "ui/stakes/StakesTab.h"
#include "ui/statistics/StatisticsTab.h"
#include "ui/widgets/TRSortListView.h"
#include "ui/SampleWindow.h"

namespace zircon {
namespace {

// Where a key of an action can fire: the whole window, or while the focus is
// in one of these widgets (or their children).
struct KeyReach {
    bool window = false;
    QList<const QWidget*> widgets;
};

bool within(const QWidget* inner, const QWidget* outer)
{
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

KeyReach reachOf(const QAction* action, const QWidget* window)
{
    KeyReach reach;
    for (const QObject* object : action->associatedObjects()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (!widget)
            continue;
        // A menu entry's key is the window's when the menu hangs in the
        // window's bar; a pop-up menu is not built until it shows.
        if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)) {
            if (within(widget, window) || widget->parentWidget() == nullptr)
                reach.window = reach.window || action->shortcutContext() != Qt::WidgetWithChildrenShortcut;
            continue;
        }
        if (!within(widget, window))
            continue;
        if (action->shortcutContext() == Qt::WidgetWithChildrenShortcut
            || action->shortcutContext() == Qt::WidgetShortcut)
            reach.widgets.append(widget);
        else
            reach.window = true;
    }
    return reach;
}

// Two keys clash when some focus reaches both: Qt then calls the key
// ambiguous and runs neither.
bool clash(const KeyReach& a, const KeyReach& b)
{
    if ((a.window && (b.window || !b.widgets.isEmpty())) || (b.window && !a.widgets.isEmpty()))
        return true;
    for (const QWidget* x : a.widgets)
        for (const QWidget* y : b.widgets)
            if (within(x, y) || within(y, x))
                return true;
    return false;
}

// Every action of the window with a key, its own and its children's.
QList<QAction*> keyedActions(QWidget& window)
{
    QList<QAction*> all = window.findChildren<QAction*>();
    for (QAction* a : window.actions())
        if (!all.contains(a))
            all.append(a);
    for (QWidget* w : window.findChildren<QWidget*>())
        for (QAction* a : w->actions())
            if (!all.contains(a))
                all.append(a);
    QList<QAction*> keyed;
    for (QAction* a : all)
        if (!a->shortcut().isEmpty())
            keyed.append(a);
    return keyed;
}

// Enabled tests change with the state (a selection here, an open file there),
// so every pair of commands counts as possibly enabled together.
TEST(CommandKeys, NoTwoCommandsOfOneContextShareAKey)
{
    test::SampleWindow w;
    const QList<QAction*> keyed = keyedActions(*w);
    ASSERT_GT(keyed.size(), 20);
    int reached = 0;
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        const KeyReach a = reachOf(keyed[i], w.window.get());
        if (!a.window && a.widgets.isEmpty())
            continue;
        ++reached;
        for (qsizetype j = i + 1; j < keyed.size(); ++j) {
            if (keyed[i]->shortcut() != keyed[j]->shortcut())
                continue;
            EXPECT_FALSE(clash(a, reachOf(keyed[j], w.window.get())))
                << keyed[i]->objectName().toStdString() << " and " << keyed[j]->objectName().toStdString()
                << " share " << keyed[i]->shortcut().toString().toStdString();
        }
    }
    EXPECT_EQ(reached, keyed.size()) << "every key reaches the user somewhere";
}

// The same key may serve several lists, each for its own rows; the window's
// keys reach every list.
TEST(CommandKeys, ListKeysBelongToTheirListsOnly)
{
    test::SampleWindow w;
    struct Case {
        const char* command;
        QWidget* owner;
    } cases[] = {
        {"CombsDelSelected", w->combsTab()->list()},
        {"StakeDel", w->stakesTab()->grid()},
        {"CombsCopy", w->combsTab()->list()},
        {"CombsSelectAll", w->combsTab()->list()},
        {"CopyRowslvDraws", w->drawsTab()->list()},
        {"CopyRowslvDrawsStat", w->statisticsTab()->list()},
        {"CopyRowslvFilters", w->combsTab()->filtersList()},
        {"CopyRowssgStakes", w->stakesTab()->grid()},
        {"ScriptDel", w->scriptTab()->list()},
        {"CopyRowslvScript", w->scriptTab()->list()},
    };
    for (const Case& c : cases) {
        QAction* a = w->actions().action(QString::fromLatin1(c.command));
        ASSERT_NE(a, nullptr) << c.command;
        const KeyReach reach = reachOf(a, w.window.get());
        EXPECT_FALSE(reach.window) << c.command;
        EXPECT_EQ(reach.widgets, QList<const QWidget*>{c.owner}) << c.command;
    }
    const KeyReach exit = reachOf(w->actions().action(QStringLiteral("ExitProgram")), w.window.get());
    EXPECT_TRUE(exit.window);
}

// Keys the desktop keeps for itself never reach the program: Alt+F4 closes
// the window (which is what "Выход" does anyway) and Ctrl+Alt+F1..F12 switch
// the console.
TEST(CommandKeys, NoCommandWaitsForAKeyTheDesktopTakes)
{
    test::SampleWindow w;
    for (QAction* a : keyedActions(*w)) {
        const QKeyCombination key = a->shortcut()[0];
        const bool ctrlAltF = key.keyboardModifiers() == (Qt::ControlModifier | Qt::AltModifier)
                              && key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12;
        EXPECT_FALSE(ctrlAltF) << a->objectName().toStdString();
        if (key == QKeyCombination(Qt::ALT | Qt::Key_F4)) {
            EXPECT_EQ(a->objectName(), QStringLiteral("ExitProgram"));
        }
    }
}

}  // namespace
}  // namespace zircon
