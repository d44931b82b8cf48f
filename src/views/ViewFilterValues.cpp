/*
 * Collects filter values without duplicates, keeping each value's first text, and supplies the
 * message shown when there are none.
 */
#include "views/ViewFilterValues.h"

#include <algorithm>

#include "core/Tr.h"

namespace zircon {

void ViewFilterValues::add(int value, const QString& text)
{
    if (std::find(values.begin(), values.end(), value) != values.end())
        return;
    values.push_back(value);
    items.append(text);
}

QString noFilterValuesText()
{
    return tr("В выделенном диапазоне нет значений для фильтра!");
}

}  // namespace zircon
