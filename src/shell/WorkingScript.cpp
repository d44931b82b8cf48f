/*
 * Every edit goes through change(), which copies the script, applies the edit to the copy, writes
 * the copy to the working file, and only then swaps it in and calls the change callback. readFile
 * and writeFile show a busy message for the file's absolute native path and report any failure as
 * a message, returning false instead of throwing. load decides whether edits are allowed at all:
 * after a failed read, change() refuses every edit until a later load succeeds. saveToFile
 * bypasses change() because it writes to another file and leaves the script as it is.
 */
#include "shell/WorkingScript.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/ScriptFile.h"
#include "shell/Workspace.h"

namespace zircon {

WorkingScript::WorkingScript(Workspace& ws) : m_ws(ws) {}

QString WorkingScript::linesStatusText() const
{
    return fmt(tr("Строк: %d"), m_script.count());
}

bool WorkingScript::readFile(const QString& path, QStringList* lines)
{
    // The absolute path with native separators is what every message about this file shows.
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    BusyScope busy(m_ws.busyState(), m_ws.host(), fmt(tr("Загрузка файла \"%s\"..."), shown));
    try {
        ScriptFileContent content = readScriptFile(path);
        // Unsound lines are still loaded; the warning only names them.
        if (!content.unsound.empty())
            m_ws.host().showMessage(MessageKind::Warning, unsoundLinesText(shown, content.unsound));
        *lines = std::move(content.lines);
        return true;
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error, fmt(tr("Ошибка чтения файла \"%s\"!\r\r%s"), shown, errorText(e)));
        return false;
    }
}

bool WorkingScript::writeFile(const QString& path, const QStringList& lines)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    BusyScope busy(m_ws.busyState(), m_ws.host(), fmt(tr("Сохранение файла \"%s\"..."), shown));
    try {
        writeScriptFile(path, lines);
        return true;
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error,
                                fmt(tr("Ошибка записи в файл \"%s\"!\r\r%s"), shown, errorText(e)));
        return false;
    }
}

bool WorkingScript::load()
{
    const QString path = m_ws.paths().script;
    QStringList lines;
    // A missing file is no failure: exists() is false, so m_loadFailed stays false and the empty
    // list becomes the script.
    m_loadFailed = QFileInfo::exists(path) && !readFile(path, &lines);
    // After a failed read the script is emptied rather than left as it was.
    m_script.replace(m_loadFailed ? QStringList() : lines);
    // Called on failure as well, so the list and its status panel show the empty script.
    if (m_changed)
        m_changed();
    return !m_loadFailed;
}

bool WorkingScript::change(const std::function<void(Script&)>& edit)
{
    // Only a successful load() clears this flag; until then nothing writes over the unread file.
    if (m_loadFailed) {
        m_ws.host().showMessage(
            MessageKind::Error,
            fmt(tr("Файл сценария \"%s\" не был прочитан, поэтому сценарий не изменен: файл не будет перезаписан, "
                   "пока он не прочитан."),
                QDir::toNativeSeparators(m_ws.paths().script)));
        return false;
    }
    // The edit works on a copy: if it throws or the write fails, m_script is still the script as
    // it was.
    Script next = m_script;
    try {
        // A throwing edit is shown and refused before anything is written.
        edit(next);
    } catch (const std::exception& e) {
        m_ws.host().showMessage(MessageKind::Error, errorText(e));
        return false;
    }
    // holdDataDir shows its own message when the hold cannot be had; a failed write was already
    // shown by writeFile.
    if (!m_ws.holdDataDir() || !writeFile(m_ws.paths().script, next.lines()))
        return false;
    // Only a written script becomes the one in memory.
    m_script = std::move(next);
    if (m_changed)
        m_changed();
    return true;
}

bool WorkingScript::setLine(int index, const QString& text)
{
    return change([&](Script& s) { s.setLine(index, text); });
}

int WorkingScript::append(const QString& text)
{
    int index = -1;
    // index is set inside the edit and returned only when change succeeded; otherwise -1.
    return change([&](Script& s) { index = s.append(text); }) ? index : -1;
}

bool WorkingScript::removeLines(std::vector<int> indexes)
{
    // From the end towards the start, so the indexes still to go stay valid.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return change([&](Script& s) {
        for (int i : indexes)
            s.remove(i);
    });
}

bool WorkingScript::clear()
{
    return change([](Script& s) { s.clear(); });
}

bool WorkingScript::moveUp(int index)
{
    // The line trades places with the one before it; an exception from swap is shown and leaves
    // the script unchanged.
    return change([&](Script& s) { s.swap(index, index - 1); });
}

bool WorkingScript::moveDown(int index)
{
    return change([&](Script& s) { s.swap(index, index + 1); });
}

bool WorkingScript::openFile(const QString& path)
{
    QStringList lines;
    // A read failure was already shown, and the script is not touched.
    if (!readFile(path, &lines))
        return false;
    return change([&](Script& s) { s.replace(lines); });
}

bool WorkingScript::replaceLines(const QStringList& lines)
{
    return change([&](Script& s) { s.replace(lines); });
}

bool WorkingScript::appendFile(const QString& path)
{
    QStringList lines;
    if (!readFile(path, &lines))
        return false;
    return change([&](Script& s) { s.appendScript(lines); });
}

bool WorkingScript::saveToFile(const QString& path)
{
    // Not routed through change(): the target is a user's file, so no hold is taken, and this
    // works even after a failed load.
    return writeFile(path, m_script.lines());
}

}  // namespace zircon
