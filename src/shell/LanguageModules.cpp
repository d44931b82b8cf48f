/*
 * Finds, checks and installs the program's language modules, which are compiled Qt translation
 * catalogues. switchLanguage locates a module with languageModulePath and loads it through
 * LanguageModule::loadFile and loadData. Those run CatalogueReader over the bytes, hand them to
 * QTranslator and look every message up again. Only then is the module installed as the
 * application's single translator. g_module keeps that translator between switches, and
 * makeCurrent changes the current language and Qt's default locale together.
 */
#include "shell/LanguageModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <set>

#include "core/CommandLine.h"
#include "core/Format.h"
#include "core/InstalledData.h"
#include "core/Languages.h"
#include "core/Tr.h"

namespace zircon {

namespace {

// The one module the application has installed; owned by the application.
QPointer<LanguageModule> g_module;

// Uninstalls and deletes the installed module. The QPointer then reads null, so a second call does
// nothing.
void removeModule()
{
    if (g_module) {
        QCoreApplication::removeTranslator(g_module);
        delete g_module;
    }
}

// Sets the current language, then makes Qt's default locale the one currentLocale() gives for it.
void makeCurrent(int lcid)
{
    setCurrentLanguage(lcid);
    QLocale::setDefault(currentLocale());
}

// The layout of a compiled Qt catalogue (.qm): a signature, then sections of
// a tag byte and a big-endian 32-bit length; the messages section holds
// records of tagged fields, each text with a 32-bit length before it.
constexpr std::array<uchar, 16> kCatalogueSignature{0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                                    0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
// Section tags the reader knows. The dependencies tag is refused, and so is any tag not listed
// here.
enum SectionTag : uchar {
    kContexts = 0x2f,
    kHashes = 0x42,
    kMessages = 0x69,
    kNumerusRules = 0x88,
    kDependencies = 0x96,
    kLanguageTag = 0xa7,
};
// Field tags inside one message record.
enum RecordTag : uchar {
    kEnd = 1,
    kTranslation = 3,
    kObsolete1 = 5,
    kSourceText = 6,
    kContext = 7,
    kComment = 8,
};
// A translation length that stands for a null text, with no bytes after it.
constexpr quint32 kNullLength = 0xFFFFFFFF;
// Plural rules: an operator byte (comparison in the low three bits; 0x80
// never set), its operands, and joiners between comparisons.
constexpr uchar kRuleOpMask = 0x07;
constexpr uchar kRuleEq = 1;
constexpr uchar kRuleLt = 2;
constexpr uchar kRuleLeq = 3;
constexpr uchar kRuleBetween = 4;
constexpr uchar kRuleBadBit = 0x80;
// Joiner bytes between comparisons; a rule string may not end on one.
constexpr uchar kRuleAnd = 0xFD;
constexpr uchar kRuleOr = 0xFE;
constexpr uchar kRuleNew = 0xFF;

// What is wrong and where (from the start of the file).
struct ModuleFault {
    // Where reading stopped, counted from the start of the file, for the message shown to the
    // user.
    qsizetype offset;
    const char* what;  // marked for translation
};

// Walks a catalogue's bytes without copying them and throws ModuleFault at the first thing it does
// not accept. The QByteArray it reads must outlive it.
class CatalogueReader {
public:
    explicit CatalogueReader(const QByteArray& data)
        : m_bytes(reinterpret_cast<const uchar*>(data.constData())), m_size(data.size())
    {
    }

    // Checks the signature, maps the sections and then reads them, returning the messages with
    // their texts.
    std::vector<LanguageModuleMessage> read()
    {
        if (m_size < static_cast<qsizetype>(kCatalogueSignature.size()) ||
            !std::equal(kCatalogueSignature.begin(), kCatalogueSignature.end(), m_bytes))
            throw ModuleFault{0, ZT("нет подписи скомпилированного каталога")};
        readSections();
        // The messages and the hash table are both required; if either is absent, the fault is
        // reported at the end of the file.
        if (m_messages.size == 0 || m_hashes.size == 0)
            throw ModuleFault{m_size, ZT("нет таблицы или списка сообщений")};
        // Messages are read before the hash table, because each hash entry must name a record
        // start found while reading them.
        std::vector<LanguageModuleMessage> messages = readMessages();
        readHashes();
        if (m_contexts.size > 0)
            readContexts();
        if (m_rules.size > 0)
            readRules();
        return messages;
    }

private:
    struct Section {
        qsizetype offset = 0;
        qsizetype size = 0;  // 0: absent (a section is never empty)
    };

    static quint32 be32(const uchar* p) { return qFromBigEndian<quint32>(p); }
    static quint16 be16(const uchar* p) { return qFromBigEndian<quint16>(p); }

    void readSections()
    {
        // Sections follow the signature back to back until the end of the file.
        qsizetype p = static_cast<qsizetype>(kCatalogueSignature.size());
        bool language = false;
        while (p < m_size) {
            // Each header is a tag byte followed by a four-byte big-endian length, five bytes in
            // all.
            if (m_size - p < 5)
                throw ModuleFault{p, ZT("заголовок раздела обрезан")};
            const uchar tag = m_bytes[p];
            const quint32 length = be32(m_bytes + p + 1);
            // Example: in a 100-byte file a header at 16 has its body at 21, so a length of 80
            // would end at 101 and is refused.
            const qsizetype body = p + 5;
            // Qt's loader stops at an empty section and would leave the rest
            // unread; the sections must cover the file exactly.
            if (length == 0 || length > static_cast<quint64>(m_size - body))
                throw ModuleFault{p, ZT("раздел пуст или выходит за конец файла")};
            Section* section = nullptr;
            switch (tag) {
            case kContexts:
                section = &m_contexts;
                break;
            case kHashes:
                section = &m_hashes;
                break;
            case kMessages:
                section = &m_messages;
                break;
            case kNumerusRules:
                section = &m_rules;
                break;
            // The language tag may appear once; its body is skipped and not kept.
            case kLanguageTag:
                if (language)
                    throw ModuleFault{p, ZT("неизвестный или повторный раздел")};
                language = true;
                break;
            case kDependencies:
                // Qt would load the files it names from wherever the names
                // point; a module of this program stands alone.
                throw ModuleFault{p, ZT("модуль ссылается на другие файлы")};
            default:
                throw ModuleFault{p, ZT("неизвестный или повторный раздел")};
            }
            if (section) {
                // A nonzero size means the tag was seen already, which is why an empty section
                // cannot be allowed.
                if (section->size != 0)
                    throw ModuleFault{p, ZT("неизвестный или повторный раздел")};
                *section = {body, static_cast<qsizetype>(length)};
            }
            // The next header starts right after this body; ending exactly at m_size ends the
            // loop.
            p = body + static_cast<qsizetype>(length);
        }
    }

    // Reads records back to back across the messages section. Each record is a run of tagged
    // fields closed by kEnd.
    std::vector<LanguageModuleMessage> readMessages()
    {
        std::vector<LanguageModuleMessage> messages;
        const uchar* m = m_bytes + m_messages.offset;
        const qsizetype n = m_messages.size;
        qsizetype p = 0;
        while (p < n) {
            const qsizetype start = p;
            const auto fault = [&](qsizetype at) { return ModuleFault{m_messages.offset + at, ZT("запись сообщения нарушена")}; };
            // Record starts are kept relative to the section, the same form readHashes checks its
            // offsets against.
            m_recordStarts.insert(static_cast<quint32>(start));
            LanguageModuleMessage message;
            bool source = false, context = false, comment = false;
            for (;;) {
                if (p >= n)
                    throw fault(start);
                const uchar tag = m[p++];
                // kEnd closes a record; running out of bytes before it is a fault at the record's
                // start.
                if (tag == kEnd)
                    break;
                // kObsolete1 carries four bytes that are skipped unread.
                if (tag == kObsolete1) {
                    if (n - p < 4)
                        throw fault(p);
                    p += 4;
                    continue;
                }
                if (tag != kTranslation && tag != kSourceText && tag != kContext && tag != kComment)
                    throw fault(p - 1);
                if (n - p < 4)
                    throw fault(p);
                const quint32 length = be32(m + p);
                p += 4;
                // A null length adds a null QString, and no bytes follow it.
                if (tag == kTranslation && length == kNullLength) {
                    message.translations.emplace_back();
                    continue;
                }
                // Translations are UTF-16 big-endian, so their byte length must be even. A length
                // reaching past the section's end is reported at the length field.
                if (length > static_cast<quint64>(n - p) || (tag == kTranslation && length % 2 != 0))
                    throw fault(p - 4);
                const qsizetype len = static_cast<qsizetype>(length);
                if (tag == kTranslation) {
                    // Example: a 6-byte translation becomes a three-character string.
                    QString text(len / 2, Qt::Uninitialized);
                    qFromBigEndian<char16_t>(m + p, len / 2, text.data());
                    message.translations.push_back(text);
                } else {
                    // Source text, context and comment may each appear once per record; a repeat
                    // is reported at its tag byte, five bytes back.
                    bool& seen = tag == kSourceText ? source : tag == kContext ? context : comment;
                    if (seen)
                        throw fault(p - 5);
                    seen = true;
                    const QByteArray bytes(reinterpret_cast<const char*>(m + p), len);
                    (tag == kSourceText ? message.source : tag == kContext ? message.context : message.comment) = bytes;
                }
                p += len;
            }
            // A record without source text cannot be looked up, so it is refused.
            if (!source)
                throw fault(start);
            messages.push_back(std::move(message));
        }
        return messages;
    }

    // Each entry is eight bytes: a 32-bit hash, then the offset of its record within the messages
    // section.
    void readHashes()
    {
        const uchar* h = m_bytes + m_hashes.offset;
        if (m_hashes.size % 8 != 0)
            throw ModuleFault{m_hashes.offset, ZT("таблица сообщений нарушена")};
        quint32 previous = 0;
        for (qsizetype i = 0; i < m_hashes.size; i += 8) {
            // Hashes may repeat but never fall: entries with hash 5 and then 3 are refused at the
            // second.
            const quint32 hash = be32(h + i);
            const quint32 offset = be32(h + i + 4);
            // Looked up by halving, so sorted; each entry names a record's start.
            if (hash < previous || !m_recordStarts.count(offset))
                throw ModuleFault{m_hashes.offset + i, ZT("таблица сообщений нарушена")};
            previous = hash;
        }
    }

    // The table holds a 16-bit bucket count, that many 16-bit bucket entries, then a pool of
    // length-prefixed strings.
    void readContexts()
    {
        const uchar* c = m_bytes + m_contexts.offset;
        const qsizetype n = m_contexts.size;
        const auto fault = [&](qsizetype at) { return ModuleFault{m_contexts.offset + at, ZT("таблица контекстов нарушена")}; };
        if (n < 2)
            throw fault(0);
        const qsizetype buckets = be16(c);
        if (buckets == 0 || 2 + 2 * buckets > n)
            throw fault(0);
        for (qsizetype g = 0; g < buckets; ++g) {
            const qsizetype first = be16(c + 2 + 2 * g);
            // A zero entry marks an empty bucket.
            if (first == 0)
                continue;
            // Entries count in 2-byte units from the pool's start. With 3 buckets the pool starts
            // at 8, and an entry of 4 starts its strings at 16.
            qsizetype p = 2 + 2 * buckets + 2 * first;
            for (;;) {
                if (p >= n)
                    throw fault(2 + 2 * g);
                // Each string has a one-byte length; a zero length ends the bucket's list.
                const qsizetype len = c[p++];
                if (len == 0)
                    break;
                if (len > n - p)
                    throw fault(p - 1);
                p += len;
            }
        }
    }

    // The rules form a chain of comparisons. Each is an operator byte with one operand, or two for
    // kRuleBetween, and a joiner byte sits between comparisons.
    void readRules()
    {
        const uchar* r = m_bytes + m_rules.offset;
        const qsizetype n = m_rules.size;
        const auto fault = [&](qsizetype at) {
            return ModuleFault{m_rules.offset + at, ZT("правила форм множественного числа нарушены")};
        };
        qsizetype p = 0;
        for (;;) {
            // Called only when the section is present, so the first byte exists.
            const uchar op = r[p];
            if ((op & kRuleBadBit) != 0)
                throw fault(p);
            const uchar comparison = op & kRuleOpMask;
            const qsizetype operands = comparison == kRuleBetween ? 2 : 1;
            // Comparison codes 0, 5, 6 and 7 are refused.
            if (comparison != kRuleEq && comparison != kRuleLt && comparison != kRuleLeq && comparison != kRuleBetween)
                throw fault(p);
            if (n - p - 1 < operands)
                throw fault(p);
            // An operator byte with kRuleEq and one operand makes a complete two-byte rule, and p
            // then equals n.
            p += 1 + operands;
            // Ending right after an operand is the only accepted end.
            if (p == n)
                return;
            const uchar joiner = r[p];
            // A joiner must be followed by another comparison; a trailing joiner is refused at the
            // section's end.
            if ((joiner != kRuleAnd && joiner != kRuleOr && joiner != kRuleNew) || ++p == n)
                throw fault(p);
        }
    }

    const uchar* m_bytes;
    qsizetype m_size;
    Section m_contexts, m_hashes, m_messages, m_rules;
    std::set<quint32> m_recordStarts;
};

}  // namespace

// Returns an empty string for an accepted catalogue, otherwise the fault text with its translated
// reason and file offset. messages is filled only on success.
QString checkLanguageModule(const QByteArray& data, std::vector<LanguageModuleMessage>* messages)
{
    try {
        std::vector<LanguageModuleMessage> read = CatalogueReader(data).read();
        if (messages)
            *messages = std::move(read);
        return {};
    } catch (const ModuleFault& f) {
        return fmt(tr("Языковый модуль повреждён: %s (смещение %d)."), tr(f.what), static_cast<int64_t>(f.offset));
    }
}

// Example: program "app.exe" with abbreviation "xx" gives "app_xx.lng". It is looked for beside
// the program first, then in the installed data's "lang" folder. If neither exists the path beside
// the program is returned, so callers still check the file. An empty result means the language has
// no abbreviation.
QString languageModulePath(const QString& programPath, int lcid)
{
    const QString abbreviation = languageAbbreviation(lcid);
    if (abbreviation.isEmpty())
        return {};
    const QFileInfo program(programPath);
    const QString name = program.completeBaseName() + u'_' + abbreviation + QStringLiteral(".lng");
    const QString beside = program.dir().filePath(name);
    if (QFileInfo(beside).isFile())
        return beside;
    // An installed program keeps its modules with the rest of its read-only
    // files; a module beside the program still comes first.
    const QString installed = QDir(installedDataDir(program.absolutePath())).filePath(QStringLiteral("lang/") + name);
    return QFileInfo(installed).isFile() ? installed : beside;
}

// The base language is listed without a module; the others only when their module file exists. The
// list is sorted by language code.
std::vector<int> availableLanguages(const QString& programPath)
{
    std::vector<int> languages;
    for (const LanguageInfo& l : knownLanguages())
        if (l.lcid == kBaseLanguage || QFileInfo(languageModulePath(programPath, l.lcid)).isFile())
            languages.push_back(l.lcid);
    std::sort(languages.begin(), languages.end());
    return languages;
}

// A file above kLanguageModuleMaxSize is refused before reading. Reading one byte past the limit
// lets loadData catch a file that grew in between.
bool LanguageModule::loadFile(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (file.size() > kLanguageModuleMaxSize) {
        *reason = fmt(tr("Языковый модуль больше %d МБ."), kLanguageModuleMaxSize / (1024 * 1024));
        return false;
    }
    const QByteArray data = file.read(kLanguageModuleMaxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    return loadData(data, reason);
}

// Accepts the bytes only when the reader's checks, Qt's own load and a lookup of every message all
// succeed. Every refusal leaves the translator empty.
bool LanguageModule::loadData(const QByteArray& data, QString* reason)
{
    const auto refuse = [&](const QString& why) {
        // Emptied, so that nothing of a refused module is ever looked up.
        static_cast<void>(QTranslator::load(nullptr, 0));
        m_data.clear();
        *reason = why;
        return false;
    };
    if (data.size() > kLanguageModuleMaxSize)
        return refuse(fmt(tr("Языковый модуль больше %d МБ."), kLanguageModuleMaxSize / (1024 * 1024)));
    std::vector<LanguageModuleMessage> messages;
    const QString fault = checkLanguageModule(data, &messages);
    if (!fault.isEmpty())
        return refuse(fault);
    // The translator reads its texts from these bytes for as long as it lives.
    m_data = data;
    if (!QTranslator::load(reinterpret_cast<const uchar*>(m_data.constData()), static_cast<int>(m_data.size())))
        return refuse(tr("Файл не является языковым модулем."));
    // Every message once, through Qt's own lookup: it must find the record
    // it was read from (the hash table and the texts agree).
    for (size_t i = 0; i < messages.size(); ++i) {
        // The check uses QTranslator's lookup with each record's own context, not the fixed
        // context that translate() below uses.
        const LanguageModuleMessage& m = messages[i];
        const QString found = QTranslator::translate(m.context.constData(), m.source.constData(),
                                                     m.comment.constData(), -1);
        // A message whose first translation is missing or null has nothing to compare against, so
        // only its lookup is run.
        const bool expected = !m.translations.empty() && !m.translations.front().isNull();
        if (expected && found != m.translations.front())
            return refuse(fmt(tr("Языковый модуль повреждён: сообщение %d не находится по своему тексту."),
                              static_cast<int64_t>(i + 1)));
        // Each plural form is reached through the module's rules.
        if (m.translations.size() > 1)
            for (int n : {0, 1, 2, 5, 11, 21, 101, 1000})
                QTranslator::translate(m.context.constData(), m.source.constData(), m.comment.constData(), n);
    }
    return true;
}

// Looks up every text under the fixed context "Zircon", whatever context the caller passes.
QString LanguageModule::translate(const char* /*context*/, const char* sourceText, const char* disambiguation,
                                  int n) const
{
    return QTranslator::translate("Zircon", sourceText, disambiguation, n);
}

// Also reported as empty when no bytes were kept, as after a refused load.
bool LanguageModule::isEmpty() const
{
    return m_data.isEmpty() || QTranslator::isEmpty();
}

// Returns the language in effect after the call, plus an error text. When lcid differs from the
// current language, every failure leaves the base language in effect.
LanguageSwitch switchLanguage(const QString& programPath, int lcid, bool reportMissing)
{
    LanguageSwitch result{currentLanguage(), {}};
    if (lcid == currentLanguage())
        return result;
    // The old module goes first, so a failed load ends in the base language rather than the
    // previous one.
    removeModule();
    makeCurrent(kBaseLanguage);
    result.language = kBaseLanguage;
    if (lcid == kBaseLanguage)
        return result;
    const QString path = languageModulePath(programPath, lcid);
    // A missing module is reported only when asked. The error names the file, or the language code
    // when there is no path.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (reportMissing)
            result.error = fmt(tr("Языковый модуль \"%s\" не найден!"),
                               path.isEmpty() ? QString::number(lcid) : QFileInfo(path).fileName());
        return result;
    }
    // Parented to the application instance, and deleted here if loading fails.
    auto* module = new LanguageModule(QCoreApplication::instance());
    QString reason;
    if (!module->loadFile(path, &reason)) {
        delete module;
        result.error = fmt(tr("Не удалось загрузить языковый модуль \"%s\"!\r\r%s"), QFileInfo(path).fileName(), reason);
        return result;
    }
    QCoreApplication::installTranslator(module);
    // Kept so the next switch can uninstall and delete it.
    g_module = module;
    makeCurrent(lcid);
    result.language = lcid;
    return result;
}

// The no-language switch starts in the base language whatever was stored.
int startLanguage(const QStringList& args, int storedLanguage)
{
    return hasSwitch(args, kSwitchNoLanguage) ? kBaseLanguage : storedLanguage;
}

// Picks the first known language whose locale shares the desktop's language and that is either the
// base language or has a module on disk; otherwise it picks the base language. Entries sharing one
// language are tried in list order, so a missing module passes the choice on to the next entry.
int firstStartLanguage(const QString& programPath, const QLocale& desktop)
{
    for (const LanguageInfo& info : knownLanguages()) {
        if (QLocale(QString::fromLatin1(info.locale)).language() != desktop.language())
            continue;
        if (info.lcid == kBaseLanguage)
            return kBaseLanguage;
        const QString module = languageModulePath(programPath, info.lcid);
        if (!module.isEmpty() && QFileInfo(module).isFile())
            return info.lcid;
    }
    return kBaseLanguage;
}

}  // namespace zircon
