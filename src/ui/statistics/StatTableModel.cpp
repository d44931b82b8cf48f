/*
 * Serves the statistics list from the StatisticsView's current table. The row count is cached at
 * construction and at each refresh, which resets the model, while cells are read from the view's
 * table on every request. Captions come from StatTable, and heading tooltips come from the
 * explanations above, taken in column order.
 */
#include "ui/statistics/StatTableModel.h"

#include "core/Tr.h"
#include "shell/StatisticsView.h"

namespace zircon {
namespace {

// What each column holds, for the heading's tooltip: the short captions
// ("Ожд. ПРД", "+/- КРН") name three ways of expecting a value's next draw.
const char* const kColumnExplanations[StatTable::kColumnCount] = {
    ZT("Значение характеристики"),
    ZT("Сколько раз значение встретилось в тиражах окна"),
    ZT("Доля значения среди всех значений окна, в процентах"),
    ZT("Сколько раз значение встретилось бы в окне, если бы оно выпадало так же часто, как в полном наборе "
       "комбинаций"),
    ZT("Количество минус норма"),
    ZT("Отклонение в процентах от нормы"),
    ZT("Сколько тиражей назад значение встретилось последний раз (1 - в последнем тираже окна, 0 - ни разу)"),
    ZT("Глубина в процентах от наибольшей глубины таблицы"),
    ZT("Взвешенная сумма количества, отклонения и глубины с коэффициентами из параметров системы"),
    ZT("Номер последнего тиража окна, в котором встретилось значение"),
    ZT("Наименьший промежуток (в тиражах) между двумя появлениями значения"),
    ZT("Средний промежуток между появлениями: длина окна, деленная на количество"),
    ZT("Наибольший промежуток (в тиражах) между двумя появлениями значения"),
    ZT("Ожидаемый тираж следующего появления по среднему периоду: последний тираж + длина окна / количество"),
    ZT("Ожидаемый тираж следующего появления: (количество + 1) x последний тираж / количество"),
    ZT("Ожидаемый тираж следующего появления: (количество + 2) x (последний тираж + 1) / (количество + 1)"),
    ZT("Тираж, в котором значение действительно появилось после окна (виден при смещении назад)"),
    ZT("На сколько тиражей ожидание \"Ожд. ПРД\" разошлось с фактом: ожидание минус \"Факт\""),
    ZT("На сколько тиражей ожидание \"Ожд. СТФ\" разошлось с фактом: ожидание минус \"Факт\""),
    ZT("На сколько тиражей ожидание \"Ожд. КРН\" разошлось с фактом: ожидание минус \"Факт\""),
};

}  // namespace

StatTableModel::StatTableModel(const StatisticsView& view, QObject* parent) : QAbstractTableModel(parent), m_view(view)
{
    // The count starts from the view's table as it stands; later changes reach the model only
    // through refresh.
    m_rows = m_view.table().rowCount();
}

void StatTableModel::refresh()
{
    // A full reset, since the new table may differ in every row; attached views reread the count
    // and every cell.
    beginResetModel();
    m_rows = m_view.table().rowCount();
    endResetModel();
}

int StatTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int StatTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : StatTable::kColumnCount;
}

QVariant StatTableModel::data(const QModelIndex& index, int role) const
{
    const StatTable& table = m_view.table();
    // The view may replace its table while events run (the computation lets
    // them); until the reset arrives a row past the new table shows nothing.
    if (!index.isValid() || index.row() >= table.rowCount() || index.column() >= StatTable::kColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The cell text is passed on just as the table gives it.
        return table.cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The value column reads from the left, and every other column from the right.
        return index.column() == StatTable::ColValue ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                     : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StatTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headings within kColumnCount have a caption or a tooltip.
    if (orientation != Qt::Horizontal || section < 0 || section >= StatTable::kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return StatTable::columnCaption(section);
    // The explanation is translated on each request through zircon::tr, the source text having
    // been marked with ZT.
    if (role == Qt::ToolTipRole)
        return zircon::tr(kColumnExplanations[section]);
    return {};
}

Qt::ItemFlags StatTableModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited; invalid indexes get no flags.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace zircon
