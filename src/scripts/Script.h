#pragma once
// The script ("Сценарий"): an ordered list of lines, each a separator or a
// step line (ScriptLine.h). A line's position is its index, shown to the
// user from 1. The list holds its texts exactly as read or composed, so a
// line that reads badly is kept as it stands and written back unchanged.
#include <QString>
#include <QStringList>

namespace zircon {

class Script {
public:
    Script() = default;
    explicit Script(QStringList lines) : m_lines(std::move(lines)) {}

    const QStringList& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The index must name a line: otherwise throws Error "Запись со индексом
    // %d в файле данных не найдена!".
    const QString& line(int index) const;
    // A text holding CR or LF is refused with an Error, as is a bad index.
    void setLine(int index, const QString& text);
    // Returns the index of the new line.
    int append(const QString& text);
    void remove(int index);
    // Exchanges two lines (moving a line up or down).
    void swap(int a, int b);
    void clear() { m_lines.clear(); }
    void replace(QStringList lines) { m_lines = std::move(lines); }
    // Adds the lines of another script after a separator, unless the script
    // is empty (the lines replace it) or already ends with a separator. No
    // lines leave the script as it is.
    void appendScript(const QStringList& lines);

    friend bool operator==(const Script&, const Script&) = default;

private:
    void checkIndex(int index) const;
    static void checkText(const QString& text);

    QStringList m_lines;
};

}  // namespace zircon
