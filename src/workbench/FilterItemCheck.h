#pragma once
// The checks a filter description must pass before the filter dialog takes
// it, in the order the dialog makes them; `zircon-cli filter check` answers
// with the same messages.
#include <QString>

#include <optional>

#include "workbench/FilterItem.h"

namespace zircon {

class TStatList;

struct FilterCheckFailure {
    enum class Field { WindowLengths, Condition, ConditionValue, StopRule };
    Field field;      // where the dialog puts the focus
    QString message;  // the error box's text
};

// Refuses, first failure first:
// 1. a window-length list that reads as nothing or holds a length below 1
//    (a computation needs at least one draw; the bad element is named);
// 2. with a condition: condition 31 for a method without value lists, then
//    a condition value that reads as nothing;
// 3. multi-select with the stop rule "by count", which a simultaneous
//    selection cannot honour.
std::optional<FilterCheckFailure> checkFilterItem(const TFilterItem& item, const TStatList& list);

}  // namespace zircon
