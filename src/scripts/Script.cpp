#include "scripts/Script.h"

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

void Script::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw Error(fmt(tr("Запись со индексом %d в файле данных не найдена!"), index));
}

// A line break would make two lines of one in the file.
void Script::checkText(const QString& text)
{
    if (text.contains(u'\r') || text.contains(u'\n'))
        throw Error(tr("Строка сценария не может содержать перевод строки"));
}

const QString& Script::line(int index) const
{
    checkIndex(index);
    return m_lines[index];
}

void Script::setLine(int index, const QString& text)
{
    checkIndex(index);
    checkText(text);
    m_lines[index] = text;
}

int Script::append(const QString& text)
{
    checkText(text);
    m_lines.append(text);
    return count() - 1;
}

void Script::remove(int index)
{
    checkIndex(index);
    m_lines.removeAt(index);
}

void Script::swap(int a, int b)
{
    checkIndex(a);
    checkIndex(b);
    m_lines.swapItemsAt(a, b);
}

void Script::appendScript(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    if (m_lines.isEmpty()) {
        m_lines = lines;
        return;
    }
    // Only the empty string is a separator here: a last line of blanks is
    // kept apart from the new lines by a real one.
    if (!m_lines.last().isEmpty())
        m_lines.append(QString());
    m_lines.append(lines);
}

}  // namespace zircon
