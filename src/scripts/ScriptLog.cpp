#include "scripts/ScriptLog.h"

#include <QDir>
#include <QFile>

#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

namespace {

constexpr int kRuleWidth = 94;

}  // namespace

QString ScriptLog::startBanner()
{
    return tr("### ЗАПУСК СЦЕНАРИЯ ##########################################################################");
}

QString ScriptLog::endBanner()
{
    return tr("### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ######################################################################");
}

QString ScriptLog::stopBanner()
{
    return tr("### ВЫПОЛНЕНИЕ СЦЕНАРИЯ ПРЕРВАНО #############################################################");
}

QString ScriptLog::offsetBanner(int offset)
{
    return fmt(tr("=== Выполнение сценария для смещения %.6d =================================================="),
               offset);
}

QString ScriptLog::equalsRule()
{
    return QString(kRuleWidth, u'=');
}

QString ScriptLog::dashRule()
{
    return QString(kRuleWidth, u'-');
}

QString ScriptLog::filePattern()
{
    return fmt(QStringLiteral("ScriptLog_%s.txt"), QStringLiteral("*"));
}

QString ScriptLog::fileNameFor(const QDateTime& time)
{
    return fmt(QStringLiteral("ScriptLog_%s.txt"), time.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")));
}

QString ScriptLog::linePrefix(const QDateTime& time)
{
    return time.toString(QStringLiteral("[yyyy-MM-dd hh:mm:ss]: "));
}

void ScriptLog::start(const QString& path)
{
    m_path = path;
    m_failure.clear();
    m_linesLost = 0;
    m_failed = false;
    m_enabled = true;
}

void ScriptLog::startIn(const QString& directory)
{
    start(QDir(directory).filePath(fileNameFor(now())));
}

bool ScriptLog::write(const QString& line)
{
    if (!m_enabled) {
        if (m_failed)
            ++m_linesLost;
        return false;
    }
    // Opening and closing around every line puts each line on the disk before
    // the run goes on, so a log cut short by a crash still shows how far the
    // run came.
    const QByteArray bytes = (linePrefix(now()) + line).toUtf8() + QByteArrayLiteral("\r\n");
    QFile file(m_path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size();
    if (written) {
        written = file.flush();
        file.close();
        written = written && file.error() == QFileDevice::NoError;
    }
    if (!written) {
        // One message per run is enough: the rest of the run would only
        // repeat it, so the log is switched off and the loss is counted.
        m_failure = fmt(tr("Ошибка записи журнала: %s!"), file.errorString());
        m_failed = true;
        m_enabled = false;
        ++m_linesLost;
        return false;
    }
    return true;
}

}  // namespace zircon
