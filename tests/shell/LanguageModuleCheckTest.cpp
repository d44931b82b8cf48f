// Language modules as they come from outside: the build's English module,
// and that module damaged in every way a disk, a download or a hand can
// damage it. A damaged module is refused with a reason and the program stays
// in Russian; no damage crashes the check, Qt's loader or a lookup.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <random>

#include "core/Languages.h"
#include "core/Tr.h"
#include "shell/LanguageModules.h"
#include "support/TempDir.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// The code of the language the build's module is for, as switchLanguage takes it.
constexpr int kEnglish = 1033;

QByteArray englishModule()
{
    // The path comes from the build through ZIRCON_ENU_MODULE; if the file does not open, the test
    // fails and an empty array is returned.
    QFile f(QStringLiteral(ZIRCON_ENU_MODULE));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ZIRCON_ENU_MODULE;
    return f.readAll();
}

// The module's sections (tag, body), read here independently of the code
// under test, to rebuild the module with one of them changed.
struct Section {
    uchar tag;
    QByteArray body;
};

// Walks the section chain after the 16-byte signature, each section being a tag byte, a 32-bit
// big-endian length and that many bytes. A trailing piece shorter than a 5-byte header is dropped,
// and mid clamps a length that runs past the end.
std::vector<Section> sectionsOf(const QByteArray& module)
{
    std::vector<Section> sections;
    qsizetype p = 16;
    while (p + 5 <= module.size()) {
        const quint32 length = qFromBigEndian<quint32>(module.constData() + p + 1);
        sections.push_back({static_cast<uchar>(module[p]), module.mid(p + 5, length)});
        p += 5 + static_cast<qsizetype>(length);
    }
    return sections;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// The inverse of sectionsOf: the signature, then each section re-headed with its body's present
// length, so an edited body keeps a consistent header.
QByteArray moduleOf(const QByteArray& signature, const std::vector<Section>& sections)
{
    QByteArray out = signature;
    for (const Section& s : sections)
        out += char(s.tag) + be32(static_cast<quint32>(s.body.size())) + s.body;
    return out;
}

// Returns the first section with that tag, or null; when a tag repeats, only the first is found.
Section* find(std::vector<Section>& sections, uchar tag)
{
    for (Section& s : sections)
        if (s.tag == tag)
            return &s;
    return nullptr;
}

// Offsets (in the module) of the 32-bit length fields of the first records
// of the messages section.
std::vector<qsizetype> recordLengthFields(const QByteArray& module, qsizetype limit)
{
    std::vector<qsizetype> fields;
    qsizetype p = 16;
    while (p + 5 <= module.size()) {
        const quint32 length = qFromBigEndian<quint32>(module.constData() + p + 1);
        // Only the messages section is entered; in it a tag-1 record carries no length, while
        // every other tag is followed by a 32-bit length and that many bytes, which are skipped to
        // reach the next tag.
        if (static_cast<uchar>(module[p]) == 0x69) {
            qsizetype q = p + 5;
            const qsizetype end = q + static_cast<qsizetype>(length);
            while (q < end && static_cast<qsizetype>(fields.size()) < limit) {
                const uchar tag = static_cast<uchar>(module[q++]);
                if (tag == 1)
                    continue;
                // q now sits on the length field, and that offset is recorded; at most limit
                // fields are gathered.
                fields.push_back(q);
                q += 4 + static_cast<qsizetype>(qFromBigEndian<quint32>(module.constData() + q));
            }
        }
        p += 5 + static_cast<qsizetype>(length);
    }
    return fields;
}

bool russian(const QString& text)
{
    // Four or more Cyrillic letters in a row mark a text as Russian, the language a refusal must
    // be written in.
    return text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]{4,}")));
}

TEST(LanguageModuleCheck, TheBuiltModuleIsSoundAndTranslatesThroughItsMessages)
{
    const QByteArray module = englishModule();
    std::vector<LanguageModuleMessage> messages;
    // An empty reason means the module is sound, and the messages list receives each source text
    // with its translations.
    ASSERT_EQ(checkLanguageModule(module, &messages), QString());
    ASSERT_GT(messages.size(), 1000u);
    const auto about = std::find_if(messages.begin(), messages.end(),
                                    [](const LanguageModuleMessage& m) { return m.source == "О программе"; });
    ASSERT_NE(about, messages.end());
    EXPECT_EQ(about->translations, std::vector<QString>{QStringLiteral("About")});

    LanguageModule loaded;
    QString reason;
    ASSERT_TRUE(loaded.loadData(module, &reason)) << reason.toStdString();
    EXPECT_FALSE(loaded.isEmpty());
    // The context passed is not the module's, yet the text is found, so the lookup here does not
    // depend on the caller's context.
    EXPECT_EQ(loaded.translate("AnyClass", "Язык интерфейса", nullptr, -1), QStringLiteral("Interface Language"));
}

TEST(LanguageModuleCheck, EachKindOfDamageIsRefusedWithItsReason)
{
    const QByteArray module = englishModule();
    const QByteArray signature = module.left(16);
    const std::vector<Section> sound = sectionsOf(module);
    // Every hash-table case below edits this section, so it must exist; const_cast only lets find
    // take the shared copy.
    ASSERT_TRUE(find(const_cast<std::vector<Section>&>(sound), 0x42));
    struct Case {
        const char* why;
        std::function<QByteArray()> make;
        const char* reason;
    };
    // Each case differs from the sound module by one edit, reassembled with the original signature
    // and fresh section lengths.
    const auto changed = [&](const std::function<void(std::vector<Section>&)>& change) {
        std::vector<Section> s = sound;
        change(s);
        return moduleOf(signature, s);
    };
    // "Cut in a section header" appends three bytes where a header needs five; "section past the
    // end" drops the last byte, so the last declared length overruns the file.
    const Case cases[] = {
        {"no signature", [&] { return QByteArray("not a catalogue at all"); }, "нет подписи"},
        {"another signature", [&] { return QByteArray(16, 'x') + module.mid(16); }, "нет подписи"},
        {"signature only", [&] { return signature; }, "нет таблицы или списка сообщений"},
        {"cut in a section header", [&] { return module + QByteArray("\x88\0\0", 3); }, "обрезан"},
        {"section past the end", [&] { return module.left(module.size() - 1); }, "выходит за конец файла"},
        {"a dependency", [&] { return changed([](auto& s) { s.push_back({0x96, QByteArray("\0\0\0\2\0x", 6)}); }); },
         "ссылается на другие файлы"},
        {"an unknown section", [&] { return changed([](auto& s) { s.push_back({0x11, QByteArray("abc")}); }); },
         "неизвестный или повторный раздел"},
        {"the hash table twice", [&] { return changed([](auto& s) { s.push_back(*find(s, 0x42)); }); },
         "неизвестный или повторный раздел"},
        {"a hash entry into a record",
         [&] { return changed([](auto& s) { find(s, 0x42)->body.replace(4, 4, be32(3)); }); }, "таблица сообщений"},
        {"a hash entry past the messages",
         [&] { return changed([](auto& s) { find(s, 0x42)->body.replace(4, 4, be32(0x7FFFFFF0)); }); },
         "таблица сообщений"},
        {"hash table of a broken entry", [&] { return changed([](auto& s) { find(s, 0x42)->body.chop(3); }); },
         "таблица сообщений"},
        {"hash table out of order",
         [&] {
             // Hash entries are 8 bytes, a 32-bit hash and then a 32-bit offset into the messages,
             // as the edits at bytes 0 and 4 show. This swaps the first two whole entries,
             // breaking only their order.
             return changed([](auto& s) {
                 QByteArray& h = find(s, 0x42)->body;
                 const QByteArray first = h.left(8);
                 h.replace(0, 8, h.mid(8, 8));
                 h.replace(8, 8, first);
             });
         },
         "таблица сообщений"},
        {"a message cut short", [&] { return changed([](auto& s) { find(s, 0x69)->body.chop(1); }); },
         "запись сообщения нарушена"},
        {"an unknown record tag", [&] { return changed([](auto& s) { find(s, 0x69)->body[0] = '\x42'; }); },
         "запись сообщения нарушена"},
        {"contexts without buckets",
         [&] { return changed([](auto& s) { s.push_back({0x2f, QByteArray("\0\0", 2)}); }); }, "таблица контекстов"},
        {"a context chain past its end",
         [&] { return changed([](auto& s) { s.push_back({0x2f, QByteArray("\0\1\0\1\0\0\5ab", 9)}); }); },
         "таблица контекстов"},
        {"plural rule without operand",
         [&] { return changed([](auto& s) { find(s, 0x88)->body = QByteArray("\x01", 1); }); }, "правила форм"},
        {"plural rule of no operator",
         [&] { return changed([](auto& s) { find(s, 0x88)->body = QByteArray("\x07\x01", 2); }); }, "правила форм"},
        {"plural rules joined to nothing",
         [&] { return changed([](auto& s) { find(s, 0x88)->body = QByteArray("\x01\x01\xFD", 3); }); },
         "правила форм"},
    };
    // Each damaged module must be refused by both the check and the loader with a reason, leaving
    // a module that is empty and returns a null string rather than the source text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray bad = c.make();
        const QString fault = checkLanguageModule(bad);
        EXPECT_TRUE(fault.contains(QString::fromUtf8(c.reason))) << fault.toStdString();
        LanguageModule loaded;
        QString reason;
        EXPECT_FALSE(loaded.loadData(bad, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(loaded.isEmpty());
        EXPECT_TRUE(loaded.translate("Zircon", "О программе", nullptr, -1).isNull());
    }

    // Sound variations stay sound: a context table that lists the program's
    // one context, and rules with every operator.
    std::vector<Section> variant = sound;
    // Both variations go into one copy, so the check must pass them together.
    variant.push_back({0x2f, QByteArray("\0\1\0\1\0\0\6Zircon\0", 14)});
    find(variant, 0x88)->body = QByteArray("\x01\x01\xFD\x14\x02\x05\xFE\x23\x0a\xFF\x04\x02\x04", 13);
    EXPECT_EQ(checkLanguageModule(moduleOf(signature, variant)), QString());
}

TEST(LanguageModuleCheck, AMessageTheHashTableDoesNotFindIsRefused)
{
    // The first hash entry names a record that is there, but with a hash no
    // text gives: Qt would never find the message the record holds.
    const QByteArray module = englishModule();
    std::vector<Section> s = sectionsOf(module);
    QByteArray& hashes = find(s, 0x42)->body;
    hashes.replace(0, 4, be32(0));
    const QByteArray bad = moduleOf(module.left(16), s);
    // The structure check passes it; only the loader, which looks each record up by its own text,
    // refuses it.
    EXPECT_EQ(checkLanguageModule(bad), QString()) << "sound in its structure";
    LanguageModule loaded;
    QString reason;
    EXPECT_FALSE(loaded.loadData(bad, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("не находится по своему тексту"))) << reason.toStdString();
}

TEST(LanguageModuleCheck, ThousandsOfMutantsNeverCrashAndEachIsRefusedOrTranslates)
{
    const QByteArray module = englishModule();
    std::vector<LanguageModuleMessage> real;
    ASSERT_EQ(checkLanguageModule(module, &real), QString());

    std::vector<QByteArray> mutants;
    // Cut anywhere: at every section and record boundary region and across
    // the whole file.
    for (qsizetype cut = 0; cut < module.size(); cut += module.size() / 700)
        mutants.push_back(module.left(cut));
    for (qsizetype cut = 0; cut < 80; ++cut)
        mutants.push_back(module.left(cut));
    // Length fields turned into what damage makes of them.
    const std::vector<qsizetype> lengthFields = recordLengthFields(module, 150);
    // Values a damaged length tends to take: zero, tiny, either side of the sign bit, all ones,
    // and the file's own size.
    const quint32 odd[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF,
                           static_cast<quint32>(module.size())};
    std::vector<qsizetype> fields = lengthFields;
    // Each section's own length field, found by searching for its header plus four body bytes and
    // stepping one past the tag.
    for (const Section& s : sectionsOf(module))
        fields.push_back(module.indexOf(char(s.tag) + be32(static_cast<quint32>(s.body.size())) + s.body.left(4)) + 1);
    for (qsizetype field : fields) {
        const quint32 was = qFromBigEndian<quint32>(module.constData() + field);
        for (quint32 v : odd) {
            QByteArray m = module;
            m.replace(field, 4, be32(v));
            mutants.push_back(m);
        }
        // Near misses; the sum wraps in 32 bits, so a field of 10 with delta −3 becomes 7, and a
        // field of 0 with delta −3 becomes 0xFFFFFFFD.
        for (int delta : {-3, -1, 1, 2, 1000}) {
            QByteArray m = module;
            m.replace(field, 4, be32(was + static_cast<quint32>(delta)));
            mutants.push_back(m);
        }
    }
    // Random bytes at seeded places, most of them in the tables before the
    // texts, where one byte changes the most.
    std::mt19937 random(20240534);
    for (int i = 0; i < 1500; ++i) {
        QByteArray m = module;
        // One to eight random bytes each; even rounds stay within the first 12000 bytes, odd ones
        // range over the whole file.
        const int changes = 1 + static_cast<int>(random() % 8);
        const qsizetype span = i % 2 == 0 ? 12000 : m.size();
        for (int k = 0; k < changes; ++k)
            m[static_cast<qsizetype>(random() % static_cast<quint32>(span))] = static_cast<char>(random());
        mutants.push_back(m);
    }
    ASSERT_GT(mutants.size(), 2500u);

    size_t refused = 0;
    for (size_t i = 0; i < mutants.size(); ++i) {
        SCOPED_TRACE(i);
        LanguageModule loaded;
        QString reason;
        // A refusal must come with a Russian reason and leave nothing loaded.
        if (!loaded.loadData(mutants[i], &reason)) {
            ++refused;
            ASSERT_TRUE(russian(reason)) << reason.toStdString();
            ASSERT_TRUE(loaded.isEmpty());
            continue;
        }
        // A module taken is looked up for every text the program has.
        for (const LanguageModuleMessage& m : real)
            loaded.translate("TFormMain", m.source.constData(), nullptr, -1);
    }
    // More than a third must be refused, so the loader catches damage and does not merely survive
    // it.
    EXPECT_GT(refused, mutants.size() / 3);
    // And the sound module still loads after all of them.
    LanguageModule loaded;
    QString reason;
    EXPECT_TRUE(loaded.loadData(module, &reason)) << reason.toStdString();
}

class LanguageModuleSwitchTest : public ::testing::Test {
protected:
    // switchLanguage sets a language the whole process shares, so each case puts the base language
    // back.
    void TearDown() override { switchLanguage(programPath(), kBaseLanguage, true); }
    QString programPath() const { return m_program.file(QStringLiteral("Zircon_5x69")); }
    TempDir m_program;
};

TEST_F(LanguageModuleSwitchTest, ADamagedModuleAtStartLeavesRussianAndSaysWhy)
{
    // A hash entry that points into the middle of a record: Qt's loader
    // alone takes this file, and its lookups then read lengths from texts.
    const QByteArray module = englishModule();
    std::vector<Section> s = sectionsOf(module);
    // The same damage as the "a hash entry into a record" case.
    find(s, 0x42)->body.replace(4, 4, be32(3));
    m_program.write(QStringLiteral("Zircon_5x69_ENU.lng"), moduleOf(module.left(16), s));

    // Loading at start fails, so both the result and the current language stay at the base, and
    // zircon::tr keeps the Russian text.
    const LanguageSwitch start = switchLanguage(programPath(), kEnglish, false);
    EXPECT_EQ(start.language, kBaseLanguage);
    EXPECT_EQ(currentLanguage(), kBaseLanguage);
    // The error names the file and, after two carriage returns, gives the damage reason.
    EXPECT_TRUE(start.error.startsWith(QStringLiteral("Не удалось загрузить языковый модуль \"Zircon_5x69_ENU.lng\"!\r\r"
                                                      "Языковый модуль повреждён: ")))
        << start.error.toStdString();
    EXPECT_EQ(zircon::tr("О программе"), QStringLiteral("О программе"));

    // The sound module in its place is taken.
    m_program.write(QStringLiteral("Zircon_5x69_ENU.lng"), module);
    const LanguageSwitch english = switchLanguage(programPath(), kEnglish, false);
    EXPECT_EQ(english.language, kEnglish) << english.error.toStdString();
    EXPECT_EQ(zircon::tr("О программе"), QStringLiteral("About"));
}

TEST_F(LanguageModuleSwitchTest, AHugeFileIsNotReadAtAll)
{
    QFile f(m_program.file(QStringLiteral("Zircon_5x69_ENU.lng")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is only sized, never written, and the error's ending names the size limit, so it is
    // refused for its size.
    ASSERT_TRUE(f.resize(kLanguageModuleMaxSize + 1));
    f.close();
    const LanguageSwitch start = switchLanguage(programPath(), kEnglish, false);
    EXPECT_EQ(start.language, kBaseLanguage);
    EXPECT_TRUE(start.error.endsWith(QStringLiteral("Языковый модуль больше 32 МБ."))) << start.error.toStdString();
}

}  // namespace
