#pragma once
// The rating's commands (category "Ставки"): recompute, rows into script
// lines, the CSV export, the three display modes of the efficiency columns,
// and the result graphs over the stakes and the selected rating rows. The
// data of each graph comes from the core; the chart window only draws it.
#include <QStringList>

#include <functional>

class QWidget;

namespace zircon {

class ActionSet;
class RatingsTab;
class Workspace;
struct ChartData;
struct MainFormKeys;

class RatingsCommands {
public:
    RatingsCommands(Workspace& workspace, RatingsTab& tab, MainFormKeys& keys, QWidget* dialogParent);

    void addTo(ActionSet& actions);
    static QStringList menuOrder();

    // Where a finished graph goes: the chart window, or a test's look.
    using ChartShower = std::function<void(const ChartData& data, const QString& caption)>;
    void setChartShower(ChartShower shower) { m_showChart = std::move(shower); }
    // What "RatingsToScript" does once lines were added: show the script.
    void setScriptShower(std::function<void()> shower) { m_showScript = std::move(shower); }

    void refresh();
    void toScript();
    void exportCsv();
    void setEffMode(int mode);
    void graphDraws();
    void graphRatedStakes(bool profits);
    void graphOverlap();

private:
    QStringList selectedKeys() const;
    void show(const ChartData& data, const QString& caption);

    Workspace& m_ws;
    RatingsTab& m_tab;
    MainFormKeys& m_keys;
    QWidget* m_parent;
    ChartShower m_showChart;
    std::function<void()> m_showScript;
};

}  // namespace zircon
