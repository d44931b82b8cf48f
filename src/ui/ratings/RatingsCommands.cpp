/*
 * Registers the ratings tab's actions and carries them out against the Workspace and the tab:
 * recomputing, copying selected rows into the script, CSV export, the efficiency modes and four
 * charts. Selected rows are the tab's row indices into the workspace's ratings rows and are
 * checked against their count before use. Each chart is computed inside a BusyScope and shown only
 * after that scope closes. Display goes through m_showChart, which the constructor points at
 * TFormGraph::showChart.
 */
#include "ui/ratings/RatingsCommands.h"

#include "core/ChartData.h"
#include "core/MainFormKeys.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/StakeCommands.h"
#include "shell/Workspace.h"
#include "stakes/Ratings.h"
#include "stakes/ResultGraphs.h"
#include "ui/main/ActionSet.h"
#include "ui/ratings/RatingsModel.h"
#include "ui/ratings/RatingsTab.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/widgets/TFormGraph.h"

namespace zircon {
namespace {

// The graph commands' hints, which are also their windows' captions.
const char* const kDrawsHint = ZT("График суммарного профита ставок по тиражам");
const char* const kOverlapHint = ZT("График количества совпадений для всех ставок по тиражам");
const char* const kProfitsHint = ZT("График профита для всех ставок по тиражам");
const char* const kRatingsOverlapHint = ZT("График количества совпадений для выделенных строк рейтинга");

}  // namespace

RatingsCommands::RatingsCommands(Workspace& workspace, RatingsTab& tab, MainFormKeys& keys, QWidget* dialogParent)
    : m_ws(workspace), m_tab(tab), m_keys(keys), m_parent(dialogParent)
{
    m_showChart = [this](const ChartData& data, const QString& caption) {
        TFormGraph::showChart(data, caption, &m_ws.formState(), m_parent);
    };
}

QStringList RatingsCommands::menuOrder()
{
    // Menu order by action name; the "-" entries split the groups.
    return {QStringLiteral("RatingsRefresh"),     QStringLiteral("RatingsToScript"),   QStringLiteral("-"),
            QStringLiteral("RatingsGraphOverlap"), QStringLiteral("StakesGraphOverlap"), QStringLiteral("StakesGraphProfits"),
            QStringLiteral("StakesGraphDraws"),   QStringLiteral("-"),                 QStringLiteral("RatingsEffMode0"),
            QStringLiteral("RatingsEffMode1"),    QStringLiteral("RatingsEffMode2"),   QStringLiteral("-"),
            QStringLiteral("RatingsExport"),      QStringLiteral("RatingsXlsExport")};
}

void RatingsCommands::addTo(ActionSet& actions)
{
    StakeCommands& s = m_ws.stakes();
    // Both predicates are reused below: selected needs a selected tab row, and records needs stake
    // records.
    auto selected = [this] { return !m_tab.selectedRows().empty(); };
    auto records = [&s] { return s.hasRecords(); };
    // F5 is enabled while the stakes are open.
    actions.add({"RatingsRefresh", ZT("Обновить рейтинг"), ZT("Пересчитать рейтинг по текущим данным"),
                 QKeySequence(Qt::Key_F5), [&s] { return s.isOpen(); }, [this] { refresh(); }, {}});
    actions.add({"RatingsToScript", ZT("Добавить в сценарий"), ZT("Добавить выделенные строки в сценарий"),
                 QKeySequence(), selected, [this] { toScript(); }, {}});
    actions.add({"RatingsExport", ZT("Экспорт рейтинга в CSV-файл"),
                 ZT("Сохранить строки рейтинга в текстовом файле CSV для других программ"),
                 QKeySequence(), [this] { return !m_ws.ratings().isEmpty(); }, [this] { exportCsv(); }, {},
                 kOpensDialog});
    const char* const modeNames[3] = {"RatingsEffMode0", "RatingsEffMode1", "RatingsEffMode2"};
    const char* const modeCaptions[3] = {ZT("Ожидаемые значения совпадений"), ZT("Абсолютные значения эффективности"),
                                         ZT("Относительные значения эффективности")};
    const char* const modeHints[3] = {ZT("Показывать расчетные значения количества совпадений"),
                                      ZT("Показывать абсолютные изменения эффективности ставок"),
                                      ZT("Показывать относительные изменения эффективности ставок")};
    // Mode m, from 0 to kRatingEffModes - 1, takes the m-th name, caption and hint. Each mode is
    // checked when it is the workspace's current mode, so the modes act as one choice.
    for (int mode = 0; mode < kRatingEffModes; ++mode)
        actions.add({modeNames[mode], modeCaptions[mode], modeHints[mode], QKeySequence(), {},
                     [this, mode] { setEffMode(mode); }, [this, mode] { return m_ws.ratingsEffMode() == mode; }});
    actions.add({"StakesGraphDraws", ZT("Суммарный профит по тиражам"), kDrawsHint, QKeySequence(Qt::Key_F6), records,
                 [this] { graphDraws(); }, {}});
    // [=] copies both predicates, so the overlap and profit charts need both stake records and a
    // selected row.
    actions.add({"StakesGraphOverlap", ZT("График совпадений ставок"), kOverlapHint,
                 QKeySequence(Qt::CTRL | Qt::Key_F6), [=] { return records() && selected(); },
                 [this] { graphRatedStakes(false); }, {}});
    actions.add({"StakesGraphProfits", ZT("График профита ставок"), kProfitsHint, QKeySequence(Qt::ALT | Qt::Key_F6),
                 [=] { return records() && selected(); }, [this] { graphRatedStakes(true); }, {}});
    actions.add({"RatingsGraphOverlap", ZT("Количество совпадений"), kRatingsOverlapHint, QKeySequence(), selected,
                 [this] { graphOverlap(); }, {}});
}

void RatingsCommands::refresh()
{
    m_ws.recomputeRatings(true);
}

void RatingsCommands::toScript()
{
    const QStringList lines = m_ws.ratingScriptLines(m_tab.selectedRows());
    int added = 0;
    // Only lines for which append gives a non-negative result count as added.
    for (const QString& line : lines)
        if (m_ws.script().append(line) >= 0)
            ++added;
    // The script is shown only when at least one line was added and a show function is set.
    if (added > 0 && m_showScript)
        m_showScript();
}

void RatingsCommands::exportCsv()
{
    const QString path = chooseFile(m_parent, saveFileRequest(zircon::tr("Экспорт рейтинга в CSV-файл"),
                                                              zircon::tr("CSV-файлы (*.csv)"), QStringLiteral("csv"),
                                                              zircon::tr("Рейтинг")));
    // An empty path exports nothing.
    if (!path.isEmpty())
        m_ws.exportRatings(path);
}

void RatingsCommands::setEffMode(int mode)
{
    // The workspace mode, the mirrored key and the stored value all change before the model
    // refreshes, so the view redraws with the new mode.
    m_ws.setRatingsEffMode(mode);
    m_keys.ratingsEffMode = mode;
    storeMainFormValue(m_ws.formState(), mainform::kRatingsEffMode, mode);
    m_tab.model()->refresh();
}

QStringList RatingsCommands::selectedKeys() const
{
    QStringList keys;
    const auto& rows = m_ws.ratings().rows();
    // Indices outside the ratings rows are skipped; keys are converted from CP1251 bytes.
    for (int row : m_tab.selectedRows())
        if (row >= 0 && size_t(row) < rows.size())
            keys.append(fromCp1251(rows[size_t(row)].key));
    return keys;
}

void RatingsCommands::show(const ChartData& data, const QString& caption)
{
    if (m_showChart)
        m_showChart(data, caption);
}

void RatingsCommands::graphDraws()
{
    ChartData data;
    {
        // The inner braces end the BusyScope before show(), so the busy state is over when the
        // chart opens; with no stakes file, nothing is shown.
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Создание графиков..."));
        StakesFile* file = m_ws.stakes().file();
        if (!file)
            return;
        data = stakesProfitByDrawChart(*file);
    }
    show(data, zircon::tr(kDrawsHint));
}

void RatingsCommands::graphRatedStakes(bool profits)
{
    ChartData data;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Создание графиков..."));
        StakesFile* file = m_ws.stakes().file();
        if (!file)
            return;
        // profits selects the profit values, otherwise the match counts, and the matching caption
        // below.
        data = ratedStakesChart(*file, selectedKeys(), profits ? RatedStakesValue::Profit : RatedStakesValue::Matches);
    }
    show(data, zircon::tr(profits ? kProfitsHint : kOverlapHint));
}

void RatingsCommands::graphOverlap()
{
    std::vector<RatingRow> rows;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), zircon::tr("Создание графиков..."));
        // Rows are copied under the busy scope; the chart itself is built after the scope closes.
        for (int row : m_tab.selectedRows())
            if (row >= 0 && row < m_ws.ratings().count())
                rows.push_back(m_ws.ratings().rows()[size_t(row)]);
    }
    show(ratingsOverlapChart(rows), zircon::tr(kRatingsOverlapHint));
}

}  // namespace zircon
