/*
 * Downloads new draws from the draws service in ranges of 100 days, from just after the archive's
 * newest draw up to today, and stores the archive with each range's draws added as soon as the
 * range arrives. runCommand wraps one run in a busy state and a wait window, calls DownloadDraws
 * and then the stakes check. DownloadDraws loops over the ranges through FetchDrawRange, which
 * applies the proxy, fetches the range, filters the answer and stores the result. In automatic
 * proxy mode a list of candidate proxies is searched for on first need. Each failed request drops
 * the first candidate and retries the same range with the next one. The stop flag, the report, the
 * proxy settings and the wait text are shared by all of these throughout one run.
 */
#include "shell/DrawDownload.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/DrawDate.h"
#include "core/DrawsAnswer.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/ProxyList.h"
#include "core/Tr.h"
#include "core/host/BusyState.h"
#include "shell/Workspace.h"

namespace zircon {

namespace {

// The proxy-list search reads pages until it has enough entries; this bounds
// it should a service repeat full pages for ever.
constexpr int kMaxProxyListPages = 10;
constexpr int kRangeDays = 99;  // a range is 100 days: from, and 99 days after it

// Turns a yyyymmdd integer into the display text of that date, for the progress panel.
QString rangeDateText(int yyyymmdd)
{
    return DrawDateText(IntToDate(yyyymmdd));
}

}  // namespace

DrawDownload::DrawDownload(Workspace& workspace) : m_ws(workspace) {}

// Both are in milliseconds and take effect the next time configureClient runs.
void DrawDownload::setTimeouts(int connectMs, int readMs)
{
    m_connectTimeoutMs = connectMs;
    m_readTimeoutMs = readMs;
}

// m_today, when set, replaces the system date as the end of the last range.
int DrawDownload::todayInt() const
{
    return DateToInt(m_today ? m_today() : QDate::currentDate());
}

// ---------------------------------------------------------------------------
// Settings

void DrawDownload::LoadProxySettings()
{
    // A read failure is shown here and is not passed on to the caller.
    BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Загрузка файла конфигурации..."));
    try {
        m_proxy.load(m_ws.settings().load());
    } catch (const std::exception& e) {
        m_ws.showFailure(tr("Ошибка чтения файла конфигурации!\r\r%s"), errorText(e));
    }
}

bool DrawDownload::SaveProxySettings(bool show)
{
    // The busy state and its message appear only when show is set; the download loop saves quietly
    // with show false.
    std::optional<BusyScope> busy;
    if (show)
        busy.emplace(m_ws.busyState(), m_ws.host(), tr("Сохранение файла конфигурации..."));
    try {
        m_ws.settings().update([&](IniFile& ini) { m_proxy.store(ini); });
        // Set only after the store succeeded, so a failed save leaves the proxy marked as not
        // saved.
        m_proxy.saved = true;
        return true;
    } catch (const std::exception& e) {
        m_ws.showFailure(tr("Ошибка записи в файл конфигурации!\r\r%s"), errorText(e));
        return false;
    }
}

// Read again on every call through loadOrEmpty, with the service address and certificate file
// overrides applied on top.
NetworkSettings DrawDownload::networkSettings() const
{
    NetworkSettings s;
    s.load(m_ws.settings().loadOrEmpty());
    if (!m_serviceOverride.isEmpty()) {
        s.drawsService = m_serviceOverride.trimmed();
        while (s.drawsService.endsWith(u'/'))
            s.drawsService.chop(1);
    }
    if (!m_caFileOverride.isEmpty())
        s.caFile = m_caFileOverride;
    return s;
}

// Copies the timeouts into the shared client, turns on redirects and resolves the certificate file
// against the workspace directory.
void DrawDownload::configureClient(const NetworkSettings& settings)
{
    HttpOptions o;
    o.connectTimeoutMs = m_connectTimeoutMs;
    o.readTimeoutMs = m_readTimeoutMs;
    o.followRedirects = true;
    o.caFile = settings.caFilePath(m_ws.paths().dir);
    // The pump lets the host process events while a request waits, and it reports false once a
    // stop has been asked.
    o.pump = [this] {
        m_ws.host().processEvents();
        return !m_stop;
    };
    m_client.options() = o;
}

// Only the certificate file and the pump are set; every other option keeps its default.
HttpOptions DrawDownload::listClientOptions(const NetworkSettings& settings) const
{
    // A client of its own, without proxy and with the default timeouts.
    HttpOptions o;
    o.caFile = settings.caFilePath(m_ws.paths().dir);
    o.pump = [this] {
        m_ws.host().processEvents();
        return !m_stop;
    };
    return o;
}

// ---------------------------------------------------------------------------
// The command and the loop

DownloadReport DrawDownload::runCommand()
{
    // Cleared at the start, so a stop left over from an earlier run does not end this one at once.
    m_stop = false;
    m_running = true;
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Загрузка архива тиражей..."));
        // Emptied so the first showWait always reaches the window, even when its text matches the
        // one the last run ended on.
        m_waitText.clear();
        showWait(tr("Загрузка архива тиражей..."));
        try {
            // An exception escaping the loop marks the report failed; failures the loop handles
            // itself set the report there.
            DownloadDraws();
        } catch (const std::exception& e) {
            m_report.failed = true;
            m_ws.host().showMessage(MessageKind::Error, errorText(e));
        }
        // The stakes are checked whatever the download brought.
        if (m_stakesCheck) {
            try {
                // An exception from the check is shown but does not mark the report failed.
                m_stakesCheck();
            } catch (const std::exception& e) {
                m_ws.host().showMessage(MessageKind::Error, errorText(e));
            }
        }
        // The wait window closes before the busy scope ends, and m_running drops only after the
        // scope, so it covers the whole run.
        m_ws.host().waitClose();
        m_waitText.clear();
    }
    m_running = false;
    return m_report;
}

int DrawDownload::DownloadDraws()
{
    // Each run counts attempts from 1. The count rises only on failed requests and is shown next
    // to the proxy in the wait text.
    m_attempt = 1;
    m_report = DownloadReport();
    // The settings are read once per run, so edits made to the file during a run take effect at
    // the next one.
    m_settings = networkSettings();
    configureClient(m_settings);
    // Marks the client as set up, so FetchDrawRange does not configure it again.
    m_configured = true;
    int added = 0;

    const DrawArchive& archive = m_ws.archive();
    // The first range starts the day after the newest draw. A newest draw
    // whose date does not read would start it at the game's first day and
    // append every draw a second time.
    if (!archive.empty()) {
        // Stays invalid when ParseDrawDate throws an Error, and the check below then reports it.
        QDate newest;
        const QString text = QString::fromLatin1(archive.drawAtRow(0).date());
        try {
            newest = ParseDrawDate(text);
        } catch (const Error&) {
        }
        if (!newest.isValid()) {
            m_ws.host().showMessage(
                MessageKind::Error,
                fmt(tr("Дата последнего тиража архива (\"%s\") не распознана: загрузка новых тиражей невозможна, "
                       "пока она не исправлена."),
                    text));
            m_report.failed = true;
            return 0;
        }
    }

    bool proxySaveFailed = false;
    // Called after every range, whatever its result, to store a newly chosen proxy. After one
    // failed store it stops trying, so that failure is shown only once per run.
    auto saveFoundProxy = [&] {
        if (!m_proxy.saved && !proxySaveFailed)
            proxySaveFailed = !SaveProxySettings(false);
    };

    int from = archive.DrawDateInt(0, 1);
    for (;;) {
        if (m_stop) {
            m_report.stopped = true;
            break;
        }
        try {
            // Today is read again for each range, so a run that crosses midnight goes on into the
            // new day.
            const int today = todayInt();
            if (today < from)
                break;
            // Example: a range starting on day D ends on D + 99, which is 100 days; a range that
            // would pass today is cut to end today.
            int to = IncIntDate(from, kRangeDays);
            if (to > today)
                to = today;
            if (to < from)
                to = from;
            // n is the number of draws added, 0 for a range with nothing new, or -1 when the proxy
            // could not be applied or the archive could not be stored.
            const int n = FetchDrawRange(from, to);
            saveFoundProxy();
            // A -1 counts as stopped if a stop was asked in the meantime, and as failed otherwise.
            if (n < 0) {
                (m_stop ? m_report.stopped : m_report.failed) = true;
                break;
            }
            // The views refresh after each range that added draws, so the archive grows on screen
            // during the run.
            if (n > 0) {
                added += n;
                m_report.added = added;
                m_ws.refreshAllViews(true);
            }
            // The run ends after the range that reaches today; otherwise the next range starts the
            // day after this one's last day.
            if (to >= today)
                break;
            // An empty range moves on as well: the service may pause for
            // longer than one range.
            from = IncIntDate(to, 1);
        } catch (const std::exception& e) {
            // A request cut short by a stop ends the run as stopped, with no retry and no message.
            if (m_stop) {
                m_report.stopped = true;
                break;
            }
            // In automatic mode the next candidate proxy is tried on the same range; from is
            // unchanged, so no days are skipped.
            ++m_attempt;
            if (NextProxy())
                continue;
            const QString failure = errorText(e);
            // Without the retry question, the first failure that no remaining proxy can absorb
            // ends the run.
            if (!m_askToRetry) {
                m_ws.host().showMessage(MessageKind::Error,
                                        fmt(tr("Ошибка загрузки архива тиражей с сайта: \"%s\""), failure));
                m_report.failed = true;
                break;
            }
            // Yes repeats the same range; no ends the run as failed.
            if (!m_ws.host().showMessage(
                    MessageKind::ErrorQuestion,
                    fmt(tr("Ошибка загрузки архива тиражей с сайта: \"%s\"\r\rПовторить попытку?"), failure))) {
                m_report.failed = true;
                break;
            }
        }
    }
    // The candidate list lasts for one run only. A later run in automatic mode searches again if
    // no server is set.
    m_proxy.list.clear();
    saveFoundProxy();
    m_report.added = added;
    return added;
}

// Fetches the range [from, to], keeps the new draws and stores the whole archive with them. It
// configures the client itself when DownloadDraws has not done so.
int DrawDownload::FetchDrawRange(int from, int to)
{
    m_ws.host().setStatusText(kProgressPanel,
                              fmt(tr("Загрузка тиражей %s - %s..."), rangeDateText(from), rangeDateText(to)));
    if (!m_configured) {
        m_settings = networkSettings();
        configureClient(m_settings);
        m_configured = true;
    }
    // The query is appended to the service address, which networkSettings has stripped of trailing
    // slashes.
    const QString url = m_settings.drawsService + drawsRangeQuery(from, to);
    // The proxy is applied before every request, so a proxy picked after a failure is used at
    // once.
    if (!ApplyProxy())
        return -1;
    // A failed request or an unreadable answer throws, and the retry handling in DownloadDraws
    // takes over.
    const DrawsAnswer answer = parseDrawsAnswer(m_client.getText(url, false));

    // Oldest first, whatever order the service used; only the range asked
    // for (anything else is in the archive already or belongs to a later
    // range) and one draw a day, the first the answer gives.
    struct Dated {
        int date;
        TDraw draw;
    };
    std::vector<Dated> fresh;
    std::set<int> days;
    // The draws the parser already dropped are counted together with those refused here.
    int refused = answer.skipped;
    for (const TDraw& draw : answer.draws) {
        const int date = DateToInt(ParseDrawDate(QString::fromLatin1(draw.date())));
        // A date outside the range, or a second draw on a day already kept, is counted as skipped.
        // For example, two draws on the same day keep the first and count one skip.
        if (date < from || date > to || !days.insert(date).second) {
            ++refused;
            continue;
        }
        fresh.push_back({date, draw});
    }
    // The dates are unique after the filter, so the sorted order is fully determined.
    std::sort(fresh.begin(), fresh.end(), [](const Dated& a, const Dated& b) { return a.date < b.date; });
    m_report.skipped += refused;
    if (fresh.empty())
        return 0;

    m_ws.host().setStatusText(kProgressPanel, tr("Сохранение файла тиражей..."));
    const DrawArchive& archive = m_ws.archive();
    // Numbered after the newest draw's number: positions in the archive
    // collide with the real numbers after imports and deletions.
    int number = archive.empty() ? 0 : archive.drawAtRow(0).number;
    // Refuses before any numbering when the new numbers would pass kMaxDrawNumber. With number at
    // the maximum minus 2 and three draws, the third draw would land one past the maximum.
    if (number > kMaxDrawNumber - static_cast<int>(fresh.size()))
        throw Error(fmt(tr("Номер тиража %d не допускает добавления новых тиражей"), number));
    // What gets stored is a copy of the whole archive with the new draws appended.
    TDrawsArray draws = archive.draws();
    draws.reserve(draws.size() + fresh.size());
    for (Dated& d : fresh) {
        // Example: a newest number of 500 and three new draws give 501, 502 and 503, oldest first.
        d.draw.number = ++number;
        draws.push_back(d.draw);
    }
    // A failed store has already been shown; -1 tells the loop not to go on.
    if (!storeDraws(std::move(draws)))
        return -1;
    return static_cast<int>(fresh.size());
}

// The busy scope ends before the draws list refreshes, so the refresh runs outside the saving
// state.
bool DrawDownload::storeDraws(TDrawsArray draws)
{
    {
        BusyScope busy(m_ws.busyState(), m_ws.host(), tr("Сохранение файла тиражей..."));
        try {
            m_ws.archive().store(m_ws.paths().archive, std::move(draws));
        } catch (const std::exception& e) {
            m_ws.showFailure(tr("Ошибка записи в файл тиражей!\r\r%s"), errorText(e));
            return false;
        }
    }
    m_ws.refreshDrawsList(true);
    return true;
}

// ---------------------------------------------------------------------------
// Proxies

void DrawDownload::showWait(const QString& text)
{
    // Every request sets the text; the window changes only when it does.
    if (text == m_waitText)
        return;
    m_waitText = text;
    m_ws.host().waitShow(text);
}

// The proxy address and the attempt number appear only when a proxy is active and has a server.
void DrawDownload::showWaitText()
{
    QString text = tr("Загрузка архива тиражей...");
    if (m_proxy.active() && !m_proxy.server.isEmpty())
        text = fmt(tr("Загрузка архива тиражей...\r\r%s"),
                   fmt(tr("Попытка %d, proxy %s : %d"), m_attempt, m_proxy.server, m_proxy.port));
    showWait(text);
}

// Sets the client's proxy from the mode before each request. False means no request should be
// made.
bool DrawDownload::ApplyProxy()
{
    HttpProxy proxy;
    switch (m_proxy.mode) {
    case TProxy::Automatic:
        // With no server yet, the first candidate in the list is taken, after a search for
        // candidates when the list is empty.
        if (m_proxy.server.isEmpty()) {
            if (m_proxy.list.isEmpty() && !FindProxies(m_settings.drawsService))
                return false;
            try {
                if (m_proxy.list.isEmpty())
                    throw Error(tr("Не найдено ни одного proxy-сервера с заданными параметрами"));
                // An entry is split at its last colon, so "host:8080" gives server "host" and port
                // 8080. A missing colon, a colon at position 0, or a port outside 1 to 65535 is
                // refused.
                const QString entry = m_proxy.list.front();
                const qsizetype colon = entry.lastIndexOf(u':');
                bool ok = false;
                const int port = colon > 0 ? entry.mid(colon + 1).toInt(&ok) : 0;
                if (!ok || port < 1 || port > 65535)
                    throw Error(fmt(tr("Некорректный адрес proxy-сервера \"%s\""), entry));
                m_proxy.server = entry.left(colon);
                m_proxy.port = port;
                m_proxy.username.clear();
                m_proxy.password.clear();
                // Marked as not saved, so saveFoundProxy stores it after the range it served.
                m_proxy.saved = false;
            } catch (const std::exception& e) {
                m_ws.showFailure(tr("Ошибка автоматического выбора proxy сервера!\r\r%s"), errorText(e));
                return false;
            }
        }
        proxy = HttpProxy::fromServer(m_proxy.server, m_proxy.port);
        break;
    // Manual mode sends the stored server together with its username and password.
    case TProxy::Manual:
        proxy = HttpProxy::fromServer(m_proxy.server, m_proxy.port, m_proxy.username, m_proxy.password);
        break;
    // Any other mode gives the client a default-constructed HttpProxy.
    default:
        break;
    }
    m_client.setProxy(proxy);
    showWaitText();
    return true;
}

// Drops the current automatic proxy and the first candidate, which is the entry ApplyProxy took.
// Returns true when another candidate is left to try.
bool DrawDownload::NextProxy()
{
    if (m_proxy.mode != TProxy::Automatic)
        return false;
    m_proxy.server.clear();
    m_proxy.port = 0;
    m_proxy.username.clear();
    m_proxy.password.clear();
    m_proxy.saved = false;
    if (!m_proxy.list.isEmpty())
        m_proxy.list.removeFirst();
    return !m_proxy.list.isEmpty();
}

// Fills the candidate list from the proxy-list service. It reads pages until it has enough
// distinct entries, a short page marks the end, or the page limit is reached.
bool DrawDownload::FindProxies(const QString& address)
{
    showWait(fmt(tr("Загрузка архива тиражей...\r\r%s"), tr("Поиск proxy-серверов")));
    try {
        const NetworkSettings settings = networkSettings();
        HttpClient client(listClientOptions(settings));
        ProxyListQuery query;
        // An https service is reached only through proxies listed for https; a plain service
        // accepts both kinds.
        if (address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
            query.protocols = {QStringLiteral("https")};
        else
            query.protocols = {QStringLiteral("http"), QStringLiteral("https")};
        query.minUptime = 75;
        query.maxResponseTime = 0;
        QStringList found;
        for (int page = 1; page <= kMaxProxyListPages; ++page) {
            // Example: page 3 asks for entries starting at 2 × kProxyListPageSize.
            query.offset = kProxyListPageSize * (page - 1);
            const QStringList entries =
                parseProxyListPage(client.getText(proxyListUrl(settings.proxyListService, query), true));
            // Entries repeated across pages are kept once, in the order first seen.
            for (const QString& e : entries)
                if (!found.contains(e))
                    found << e;
            if (found.size() >= kProxyListWanted || entries.size() < kProxyListPageSize)
                break;
        }
        // An empty result is reported as a failure like any other, so the list is never set empty
        // here.
        if (found.isEmpty())
            throw Error(tr("Не найдено ни одного proxy-сервера с заданными параметрами"));
        m_proxy.list = found;
        return true;
    } catch (const std::exception& e) {
        // A failure caused by a stop is not shown.
        if (!m_stop)
            m_ws.showFailure(tr("Ошибка получения списка proxy-серверов!\r\r%s"), errorText(e));
        return false;
    }
}

}  // namespace zircon
