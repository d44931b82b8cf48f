#include "scripts/ScriptLine.h"

#include <QStringList>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/ScriptText.h"

namespace zircon {
namespace {

constexpr int kFieldCount = 9;

// Refuses a text that would not stay inside its field of the line.
void checkFieldText(const QString& text, const QString& fieldName)
{
    if (text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n'))
        throw Error(fmt(tr("Поле \"%s\" строки сценария не может содержать символ \"|\" или перевод строки: "
                           "\"%s\""),
                        fieldName, text));
}

}  // namespace

bool isSeparatorLine(const QString& line)
{
    return trimBlanks(line).isEmpty();
}

QString scriptLineField(const QString& line, int k)
{
    return trimBlanks(wordAt(splitCollapsed(line, u'|'), k));
}

ScriptLineFields readScriptLine(const QString& line)
{
    const QStringList words = splitCollapsed(line, u'|');
    ScriptLineFields fields;
    fields.options = trimBlanks(wordAt(words, kFieldOptions));
    for (int i = 1; i <= kScriptFilterCount; ++i)
        fields.filters[static_cast<size_t>(i - 1)] = trimBlanks(wordAt(words, filterField(i)));
    fields.comment = trimBlanks(wordAt(words, kFieldComment));
    return fields;
}

QString composeScriptLine(const QString& options, const std::array<QString, kScriptFilterCount>& filters,
                          const QString& comment)
{
    checkFieldText(options, tr("Опции"));
    if (trimBlanks(options).isEmpty())
        throw Error(tr("Поле \"Опции\" строки сценария не может быть пустым"));
    for (int i = 0; i < kScriptFilterCount; ++i)
        checkFieldText(filters[static_cast<size_t>(i)], fmt(tr("Фильтр %d"), i + 1));
    checkFieldText(comment, tr("Комментарии"));

    QString line = options + u'|';
    for (const QString& filter : filters) {
        line += trimBlanks(filter).isEmpty() ? QStringLiteral(" ") : filter;
        line += u'|';
    }
    if (!trimBlanks(comment).isEmpty())
        line += comment;
    return line;
}

bool readsBackAsWritten(const QString& line)
{
    if (isSeparatorLine(line))
        return true;
    const QStringList raw = line.split(u'|');
    // Collapsing drops the empty pieces, so a piece after an empty one
    // moves forward: that matters only for a piece with text, a blank one
    // reads as an empty field wherever it lands. Text after the ninth field
    // would be lost; bars that end the line add nothing.
    bool emptySeen = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i].isEmpty())
            emptySeen = true;
        else if ((emptySeen || i >= kFieldCount) && !trimBlanks(raw[i]).isEmpty())
            return false;
    }
    return true;
}

}  // namespace zircon
