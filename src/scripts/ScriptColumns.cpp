/*
 * Builds the captions and cell texts of the script list's columns. A separator gives empty cells,
 * the options show through optionsDisplay, and each of the seven filters is parsed against the
 * registry and shown in its canonical text.
 */
#include "scripts/ScriptColumns.h"

#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/LineOptions.h"
#include "scripts/ScriptLine.h"
#include "workbench/FilterItem.h"

namespace zircon {

// Ties the enum's filter columns to kScriptFilterCount, so every filter has exactly one column.
static_assert(ScriptColumnCount - ScriptColFilter1 == kScriptFilterCount);

QStringList scriptColumnCaptions()
{
    QStringList captions{tr("Комментарии"), tr("Опции")};
    for (int i = 1; i <= kScriptFilterCount; ++i)
        captions.append(fmt(tr("Фильтр %d"), i));
    return captions;
}

QString scriptCellText(const QString& line, int column, const TStatList& list)
{
    if (isSeparatorLine(line))
        return QString();
    if (column == ScriptColComment)
        return scriptLineField(line, kFieldComment);
    if (column == ScriptColOptions)
        return optionsDisplay(parseOptions(scriptLineField(line, kFieldOptions)));
    if (column >= ScriptColFilter1 && column < ScriptColumnCount) {
        // Column ScriptColFilter1 is filter 1, which filterField puts in field 2; column
        // ScriptColFilter1 + 6 is filter 7, in field 8.
        const QString filter = scriptLineField(line, filterField(column - ScriptColFilter1 + 1));
        return FilterItemText(ParseFilterItem(filter, list), list);
    }
    return QString();
}

}  // namespace zircon
