/*
 * Checks a filter item's fields in a fixed order and returns the first failure, with its field and
 * message, or nothing when all pass. The window lengths must form a nonempty list with every value
 * at least 1. Unless the condition is ModeLNO, the condition value must form a nonempty list, and
 * ModeLVA also needs a listed method whose class allows value lists. Multiselect cannot be
 * combined with the StopSC stop rule.
 */
#include "workbench/FilterItemCheck.h"

#include "core/Format.h"
#include "core/IntList.h"
#include "core/Tr.h"
#include "stats/SelectionModes.h"
#include "stats/StatClassInfo.h"
#include "stats/TStatList.h"

namespace zircon {

namespace {

QString badRangeText()
{
    return tr("Введен некорректный диапазон значений!");
}

}  // namespace

std::optional<FilterCheckFailure> checkFilterItem(const TFilterItem& item, const TStatList& list)
{
    using Field = FilterCheckFailure::Field;
    const TIntArray lengths = ParseIntSpec(item.windowLengths.trimmed());
    if (lengths.empty())
        return FilterCheckFailure{Field::WindowLengths, badRangeText()};
    // Only the first value below 1 is reported: for lengths 5, 0, -2 the message names 0.
    for (int32_t n : lengths) {
        if (n < 1)
            return FilterCheckFailure{
                Field::WindowLengths,
                badRangeText() + QStringLiteral("\r\r")
                    + fmt(tr("Количество тиражей %d недопустимо: каждое значение списка должно быть не меньше 1."), n)};
    }
    if (item.condition != ModeLNO) {
        if (item.condition == ModeLVA) {
            // The index is bounds-checked before Items, so an out-of-range method fails here
            // instead of being looked up.
            const bool listed = item.method >= 0 && item.method < list.Count()
                                && list.Items(item.method).StatClass->valueListSelectable;
            if (!listed)
                return FilterCheckFailure{
                    Field::Condition,
                    tr("Для данного вида статистики не доступен режим выделения по списку значений!")};
        }
        // ModeLVA reaches this too once its method passes, so it needs a value list as well.
        if (ParseIntSpec(item.conditionValue.trimmed()).empty())
            return FilterCheckFailure{Field::ConditionValue, badRangeText()};
    }
    if (item.multiSelect && item.stopRule == StopSC)
        return FilterCheckFailure{Field::StopRule,
                                  tr("В режиме мультивыделения остановка сценария по количеству комбинаций или чисел "
                                     "не может быть выполнена!\rВыберите другой способ останова.")};
    return std::nullopt;
}

}  // namespace zircon
