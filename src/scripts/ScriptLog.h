#pragma once
// The script run's log ("ScriptLog_yyyy-mm-dd-hh-nn-ss.txt" in the data
// directory): one file per run, every line stamped with the local time
// "[yyyy-mm-dd hh:nn:ss]: " and ended by CR LF, in UTF-8. Each line is on the
// disk once written. The first write that fails switches the log off for the
// rest of the run: the failure is kept to be shown once, and the lines that
// could not be written are counted for the run's final message.
#include <QDateTime>
#include <QString>

#include <functional>

namespace zircon {

class ScriptLog {
public:
    // The fixed lines of a log.
    static QString startBanner();   // "### ЗАПУСК СЦЕНАРИЯ ####...", 94 characters in all
    static QString endBanner();     // "### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ####..."
    static QString stopBanner();    // "### ВЫПОЛНЕНИЕ СЦЕНАРИЯ ПРЕРВАНО ####..."
    static QString offsetBanner(int offset);  // "=== Выполнение сценария для смещения %.6d ====..."
    static QString equalsRule();    // 94 "="
    static QString dashRule();      // 94 "-"

    // "ScriptLog_%s.txt" with the time as "yyyy-MM-dd-hh-mm-ss".
    static QString fileNameFor(const QDateTime& time);
    // "ScriptLog_*.txt": every log a run left.
    static QString filePattern();
    // "[yyyy-MM-dd hh:mm:ss]: ".
    static QString linePrefix(const QDateTime& time);

    // The clock the stamps and the file name read (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    // Starts a run's log at this path (nothing is written yet), forgetting
    // the failure and lost lines of an earlier run.
    void start(const QString& path);
    // Starts a log in `directory` named by the current time.
    void startIn(const QString& directory);
    // Stops logging; the path stays readable until the next start.
    void finish() { m_enabled = false; }

    bool enabled() const { return m_enabled; }
    const QString& path() const { return m_path; }

    // Appends one stamped line (an empty `line` writes the stamp alone).
    // While the log is off after a failure the line is counted as lost.
    // Returns false when it was not written.
    bool write(const QString& line);

    // The first failure of this run: "Ошибка записи журнала: %s!" with the
    // system's message, or "" when none happened.
    const QString& failure() const { return m_failure; }
    // Lines not written since the failure, the failed one included.
    int linesLost() const { return m_linesLost; }

private:
    std::function<QDateTime()> m_clock;
    QString m_path;
    QString m_failure;
    int m_linesLost = 0;
    bool m_enabled = false;
    bool m_failed = false;
};

}  // namespace zircon
