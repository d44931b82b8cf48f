/*
 * Makes HTTP and HTTPS requests through one reused libcurl easy handle, so cookies collected by
 * one request go with the next. perform drives each transfer through a multi handle in short
 * steps, so the caller's pump can run between them and stop the transfer, and a read timeout can
 * be measured from the last activity. Body bytes go to a Sink, which can refuse them with a
 * message. get and post collect into memory up to a byte limit, and getToFile writes through an
 * atomic file writer. Every failure is thrown as an Error with a readable message; m_lastStatus
 * and m_lastStopped record how the last call ended.
 */
#include "core/HttpClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// Short enough that the pump runs well within every 100 ms.
constexpr long kPollMs = 40;
// Passed as CURLOPT_MAXREDIRS; it matters only when redirects are followed.
constexpr long kMaxRedirects = 10;

// Sent as the Accept header line that perform builds, and returned by acceptHeader().
constexpr char kAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// Only what libcurl decodes: advertising "sdch" would invite answers nothing reads.
constexpr char kAcceptEncoding[] = "gzip, deflate";
// Sent as the request's user agent and returned by userAgent().
constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/47.0.2526.80 Safari/537.36";

// call_once makes curl_global_init run once per process, even when clients are built on several
// threads.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme tests are case-insensitive; these two schemes are the only ones perform accepts.
bool isHttps(const QString& url)
{
    return url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

bool isHttp(const QString& url)
{
    return url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Builds an application/x-www-form-urlencoded body. For example, {a, "x y"} and {b, "1&2"} give
// "a=x%20y&b=1%262"; no fields give an empty body.
QByteArray formBody(const std::vector<HttpField>& fields)
{
    QByteArray body;
    for (const HttpField& f : fields) {
        if (!body.isEmpty())
            body += '&';
        body += f.name.toPercentEncoding() + '=' + f.value.toPercentEncoding();
    }
    return body;
}

}  // namespace

HttpProxy HttpProxy::fromServer(const QString& server, int port, const QString& user, const QString& password)
{
    struct Prefix {
        const char* text;
        Kind kind;
    };
    static const Prefix kPrefixes[] = {{"http://", Kind::Http},       {"socks4://", Kind::Socks4},
                                       {"socks4a://", Kind::Socks4},  {"socks5://", Kind::Socks5},
                                       {"socks5h://", Kind::Socks5}};
    HttpProxy p;
    p.host = server.trimmed();
    for (const Prefix& prefix : kPrefixes) {
        const QString text = QString::fromLatin1(prefix.text);
        if (p.host.startsWith(text, Qt::CaseInsensitive)) {
            p.kind = prefix.kind;
            p.host = p.host.mid(text.size());
            break;
        }
    }
    p.port = port;
    p.user = user;
    p.password = password;
    return p;
}

// Owns the one easy handle every request of the client reuses, and the cached CA bundle.
struct HttpClient::Impl {
    CURL* easy = nullptr;
    // The system's bundle joined with the extra CA file, built once per file.
    QString caFile;
    QByteArray caBundle;

    Impl()
    {
        globalInit();
        easy = curl_easy_init();
        // The cookie engine is switched on once for the life of the handle,
        // by handing it one cookie and erasing it again: a reset keeps the
        // engine and the cookies it collects. Naming an (empty) cookie file
        // after every reset instead would leave libcurl a file-list node that
        // the next reset loses.
        if (easy) {
            curl_easy_setopt(easy, CURLOPT_COOKIELIST, "Set-Cookie: zircon=1");
            curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
        }
    }
    ~Impl()
    {
        if (easy)
            curl_easy_cleanup(easy);
    }

    // Rebuilt only when the file name differs or nothing is cached, so a change to the file's
    // contents under the same name is not read again. A system bundle that cannot be found or
    // opened leaves just the extra file; an extra file that cannot be opened throws.
    const QByteArray& bundleWith(const QString& file)
    {
        if (file == caFile && !caBundle.isEmpty())
            return caBundle;
        QFile extra(file);
        if (!extra.open(QIODevice::ReadOnly))
            throw Error(fmt(tr("Не удалось прочитать файл сертификатов \"%s\": %s"), file, extra.errorString()));
        QByteArray bundle;
        char* systemFile = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile) {
            QFile system(QString::fromLocal8Bit(systemFile));
            if (system.open(QIODevice::ReadOnly))
                bundle = system.readAll();
        }
        bundle += '\n';
        bundle += extra.readAll();
        caFile = file;
        caBundle = bundle;
        return caBundle;
    }
};

namespace {

// One request's state shared with libcurl's callbacks.
struct Transfer {
    // Points at the caller's sink, valid only while perform runs.
    const std::function<bool(const char*, size_t, QString*)>* sink = nullptr;
    // Set by the sink when it refuses data; it becomes the error reported for CURLE_WRITE_ERROR.
    QString sinkError;
    QElapsedTimer clock;
    // Milliseconds on `clock` at the last body, header or upload progress; the read timeout counts
    // from it.
    qint64 lastActivityMs = 0;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    t->lastActivityMs = t->clock.elapsed();
    // Returning anything other than `bytes` makes libcurl stop the transfer with
    // CURLE_WRITE_ERROR.
    if (!(*t->sink)(data, bytes, &t->sinkError))
        return 0;  // libcurl ends the transfer with a write error
    return bytes;
}

// Headers only refresh the activity time; their content is not kept.
size_t onHeader(char*, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    t->lastActivityMs = t->clock.elapsed();
    return size * count;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)), m_impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

QByteArray HttpClient::acceptHeader()
{
    return QByteArray(kAccept);
}

QByteArray HttpClient::acceptEncoding()
{
    return QByteArray(kAcceptEncoding);
}

QByteArray HttpClient::userAgent()
{
    return QByteArray(kUserAgent);
}

// Steps, in order: clear the last status and stop flag, check the scheme, reset and configure the
// handle, drive the transfer, collect libcurl's result, then map each failure to an Error.
// m_lastStatus is set only once libcurl has finished without error, and a non-2xx status is thrown
// after it is set.
void HttpClient::perform(const QString& url, const QByteArray* postBody, bool followRedirects, const Sink& sink)
{
    Transfer t;
    t.sink = &sink;
    // Cleared before any check, so a call that fails early does not leave the previous request's
    // status.
    m_lastStatus = 0;
    m_lastStopped = false;
    if (!isHttp(url) && !isHttps(url))
        throw Error(fmt(tr("Неподдерживаемый адрес \"%s\": допускаются только адреса http:// и https://"), url));
    CURL* h = m_impl->easy;
    if (!h)
        throw Error(tr("Не удалось инициализировать HTTP-клиент"));
    // A reset keeps the cookie engine on and the cookies it has collected.
    curl_easy_reset(h);

    // libcurl writes its detailed message here; it stays empty when there is none.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, and redirects from an https address may lead only to https.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url) ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, kAcceptEncoding);
    curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    // The header list is freed when perform returns, after the transfer is done with it.
    std::unique_ptr<curl_slist, SlistDeleter> headers(
        curl_slist_append(nullptr, (QByteArrayLiteral("Accept: ") + kAccept).constData()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeoutMs));
    // Every transfer opens a new connection, and it is closed afterwards.
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // TLS 1.2 is the lowest version accepted.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!m_options.caFile.isEmpty()) {
        const QByteArray& bundle = m_impl->bundleWith(m_options.caFile);
        // CURL_BLOB_COPY makes libcurl keep its own copy, so neither the local struct nor the
        // cached bundle has to stay in place.
        curl_blob blob{const_cast<char*>(bundle.constData()), static_cast<size_t>(bundle.size()), CURL_BLOB_COPY};
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }

    // Declared outside the proxy branch, so the bytes live through the whole call.
    const QByteArray proxyHost = m_proxy.host.toUtf8();
    const QByteArray proxyUser = m_proxy.user.toUtf8();
    const QByteArray proxyPassword = m_proxy.password.toUtf8();
    if (m_proxy.enabled()) {
        curl_easy_setopt(h, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(m_proxy.port));
        long type = CURLPROXY_HTTP;
        // Socks5 uses the hostname variant, so the proxy resolves the target's name; any other
        // kind is treated as an HTTP proxy.
        if (m_proxy.kind == HttpProxy::Kind::Socks4)
            type = CURLPROXY_SOCKS4;
        else if (m_proxy.kind == HttpProxy::Kind::Socks5)
            type = CURLPROXY_SOCKS5_HOSTNAME;
        curl_easy_setopt(h, CURLOPT_PROXYTYPE, type);
        // Credentials are set only when a user or a password is given.
        if (!m_proxy.user.isEmpty() || !m_proxy.password.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
        // The proxy the user chose, for every host, whatever no_proxy says.
        curl_easy_setopt(h, CURLOPT_NOPROXY, "");
    } else {
        // No proxy means none: not one taken from the environment either.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }

    // libcurl does not copy CURLOPT_POSTFIELDS, so the caller's body must stay alive until perform
    // returns. Giving the size lets the body hold zero bytes.
    if (postBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody->constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);

    // A multi handle is created for each call and holds only this transfer; the easy handle is
    // removed from it before any throw.
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi)
        throw Error(tr("Не удалось инициализировать HTTP-клиент"));
    curl_multi_add_handle(multi.get(), h);

    // The multi interface does the work in small steps, so the pump runs
    // between them; the read timeout counts from the moment the request goes
    // out (the connect timeout covers what comes before) and from every byte.
    t.clock.start();
    t.lastActivityMs = 0;
    bool requestSent = false;
    bool readTimedOut = false;
    curl_off_t lastUploaded = 0;
    int running = 1;
    CURLMcode multiCode = CURLM_OK;
    while (running) {
        // The loop ends when libcurl reports no running transfer, a multi error occurs, the read
        // timeout passes or the pump asks to stop.
        multiCode = curl_multi_perform(multi.get(), &running);
        if (multiCode != CURLM_OK || !running)
            break;
        // A pretransfer time above zero means the request is going out. From then on, silence
        // counts against the read timeout; before that only the connect timeout applies.
        if (!requestSent) {
            curl_off_t pretransfer = 0;
            if (curl_easy_getinfo(h, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK && pretransfer > 0) {
                requestSent = true;
                t.lastActivityMs = t.clock.elapsed();
            }
        }
        // A form still going out is activity as well.
        curl_off_t uploaded = 0;
        if (postBody && curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &uploaded) == CURLE_OK
            && uploaded != lastUploaded) {
            lastUploaded = uploaded;
            t.lastActivityMs = t.clock.elapsed();
        }
        // For example, with readTimeoutMs 30000 and the last byte at 5000 ms, the loop stops at
        // the first step after 35000 ms.
        if (requestSent && t.clock.elapsed() - t.lastActivityMs > m_options.readTimeoutMs) {
            readTimedOut = true;
            break;
        }
        // A pump that returns false stops the transfer; this is reported as a user stop, ahead of
        // any other error.
        if (m_options.pump && !m_options.pump()) {
            m_lastStopped = true;
            break;
        }
        // Waits at most 40 ms for socket activity, so the pump and the timeout check run again
        // soon after each step.
        multiCode = curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
        if (multiCode != CURLM_OK)
            break;
    }

    CURLcode result = CURLE_OK;
    bool done = false;
    int left = 0;
    // Only a finished transfer leaves a DONE message; after an early break none is found and
    // `done` stays false.
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) {
            result = msg->data.result;
            done = true;
        }
    }
    long status = 0;
    // Read before the handle leaves the multi handle; it is used only when libcurl succeeded.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), h);

    if (m_lastStopped)
        throw Error(tr("Загрузка прервана пользователем"));
    if (readTimedOut)
        throw Error(fmt(tr("Сервер не ответил за отведенное время (%d мс)"), m_options.readTimeoutMs));
    if (multiCode != CURLM_OK)
        throw Error(fmt(tr("Ошибка соединения с сервером: %s"), QString::fromUtf8(curl_multi_strerror(multiCode))));
    if (!done)
        throw Error(tr("Ошибка соединения с сервером: запрос не завершен"));
    const QString detail
        = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
    switch (result) {
    case CURLE_OK:
        break;
    // Only a connect timeout is set on the handle, so libcurl's timeout code is reported as a
    // connect timeout; the read timeout is handled by the loop above.
    case CURLE_OPERATION_TIMEDOUT:
        throw Error(
            fmt(tr("Не удалось соединиться с сервером за отведенное время (%d мс)"), m_options.connectTimeoutMs));
    case CURLE_PEER_FAILED_VERIFICATION:
        throw Error(fmt(tr("Сертификат сервера не прошел проверку: %s"), detail));
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The address itself was checked above: what is refused is where a
        // redirect wanted to go.
        throw Error(fmt(tr("Сервер перенаправил запрос на недопустимый адрес (после https допускается только "
                           "https): %s"),
                        detail));
    // When the sink refused data with a message, such as a size limit or a file write error, that
    // message is thrown instead of libcurl's.
    case CURLE_WRITE_ERROR:
        if (!t.sinkError.isEmpty())
            throw Error(t.sinkError);
        [[fallthrough]];
    default:
        throw Error(fmt(tr("Ошибка соединения с сервером: %s"), detail));
    }
    m_lastStatus = static_cast<int>(status);
    // Any status outside 200..299 throws, including a 3xx when redirects are not followed.
    if (status < 200 || status > 299)
        throw Error(fmt(tr("Сервер ответил ошибкой HTTP %d на запрос \"%s\""), m_lastStatus, url));
}

namespace {

// Counts what the sink is given and refuses the piece that passes the limit,
// before it is kept anywhere.
class BoundedSink {
public:
    // A negative limit means no limit. The count grows before the check, so with a limit of 100,
    // pieces of 80 and then 30 bytes refuse the second one and only 80 bytes are kept.
    explicit BoundedSink(qint64 maxBytes) : m_maxBytes(maxBytes) {}
    bool take(size_t size, QString* error)
    {
        m_received += static_cast<qint64>(size);
        if (m_maxBytes >= 0 && m_received > m_maxBytes) {
            *error = fmt(tr("Ответ сервера слишком велик (более %d байт)"), m_maxBytes);
            return false;
        }
        return true;
    }

private:
    qint64 m_maxBytes;
    qint64 m_received = 0;
};

// The limit is the smaller of `maxBytes` and kMaxBodyBytes. `body` is captured by reference and
// must outlive the sink, as it does in get and post.
HttpClient::Sink memorySink(QByteArray& body, qint64 maxBytes)
{
    return [&body, bound = BoundedSink(std::min(maxBytes, HttpClient::kMaxBodyBytes))](
               const char* data, size_t size, QString* error) mutable {
        if (!bound.take(size, error))
            return false;
        body.append(data, static_cast<qsizetype>(size));
        return true;
    };
}

}  // namespace

// Answers longer than kExcerptLength are cut to that many characters, followed by "...".
QString HttpClient::answerExcerpt(const QString& answer)
{
    if (answer.size() <= kExcerptLength)
        return answer;
    return answer.left(kExcerptLength) + QStringLiteral("...");
}

QByteArray HttpClient::get(const QString& url, qint64 maxBytes)
{
    QByteArray body;
    perform(url, nullptr, m_options.followRedirects, memorySink(body, maxBytes));
    return body;
}

// Decodes as UTF-8 when `utf8` is true, and as Latin-1 otherwise.
QString HttpClient::getText(const QString& url, bool utf8)
{
    const QByteArray body = get(url);
    return utf8 ? QString::fromUtf8(body) : QString::fromLatin1(body);
}

// Redirects are always followed here, whatever the options say. The limit is `maxBytes` alone,
// without kMaxBodyBytes.
void HttpClient::getToFile(const QString& url, const QString& path, qint64 maxBytes)
{
    AtomicFileWriter file(path);
    BoundedSink bound(maxBytes);
    const Sink sink = [&](const char* data, size_t size, QString* error) {
        if (!bound.take(size, error))
            return false;
        try {
            // A write failure becomes a sink refusal with the writer's message, so perform throws
            // that message.
            file.append(data, size);
        } catch (const Error& e) {
            *error = e.text();
            return false;
        }
        return true;
    };
    // On any failure the temporary file goes with `file`.
    perform(url, nullptr, true, sink);
    // Reached only when perform returned without throwing, so a failed or stopped download is
    // never committed.
    file.commit();
}

QByteArray HttpClient::post(const QString& url, const std::vector<HttpField>& fields)
{
    const QByteArray form = formBody(fields);
    QByteArray body;
    // The answer to a post is limited to kMaxBodyBytes.
    perform(url, &form, m_options.followRedirects, memorySink(body, kMaxBodyBytes));
    return body;
}

QString HttpClient::postText(const QString& url, const std::vector<HttpField>& fields, bool utf8)
{
    const QByteArray body = post(url, fields);
    return utf8 ? QString::fromUtf8(body) : QString::fromLatin1(body);
}

}  // namespace zircon
