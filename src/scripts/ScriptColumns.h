#pragma once
// The columns of the script list `lvScript`, shared by the list and the
// command-line listing so both show a line the same way.
#include <QString>
#include <QStringList>

namespace zircon {

class TStatList;

enum ScriptColumn {
    ScriptColComment,  // "Комментарии"
    ScriptColOptions,  // "Опции"
    ScriptColFilter1,  // "Фильтр 1" .. "Фильтр 7" follow
    ScriptColumnCount = ScriptColFilter1 + 7
};

QStringList scriptColumnCaptions();

// The text of one cell. A separator (a line of blanks too) is empty in every
// column; a filter shows in its canonical text, read against the registry.
QString scriptCellText(const QString& line, int column, const TStatList& list);

}  // namespace zircon
