#pragma once
// The interface language: the built-in Russian texts, or a language module
// beside the program ("<program>_<ABR>.lng", a compiled Qt catalogue) that
// replaces every window text and message by its Russian source text.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <vector>

namespace zircon {

// "<program path without its extension>_<abbreviation>.lng" beside the
// program, else the module of that name in "lang" of the installation's data
// folder when only that one exists; the name beside the program when neither
// does; "" for a language the program does not know.
QString languageModulePath(const QString& programPath, int lcid);

// The base language and every known language whose module is there, in
// ascending order of locale identifier.
std::vector<int> availableLanguages(const QString& programPath);

// The largest module read: the program's own catalogue is a few hundred
// kilobytes.
inline constexpr qint64 kLanguageModuleMaxSize = 32 * 1024 * 1024;

// One message of a module as its bytes say.
struct LanguageModuleMessage {
    QByteArray context;               // "" when the record names none
    QByteArray source;                // the Russian text, UTF-8
    QByteArray comment;               // the disambiguation
    std::vector<QString> translations; // one, or one per plural form
};

// Reads a compiled catalogue's structure as Qt's loader relies on it, each
// length checked against the bytes before it is used: the signature; the
// sections (known tags, each once, each inside the file, tiling it); the
// hash table (whole entries, sorted, each pointing at the start of a message
// record); every message record (known tags, lengths inside the messages
// section, a source text, an even translation length, an end mark); the
// contexts table (its buckets and chains inside the section); the plural
// rules (operators and operands complete). A module that names other files
// to load with it is refused. Returns "" and the messages when sound,
// otherwise the fault for the user.
QString checkLanguageModule(const QByteArray& data, std::vector<LanguageModuleMessage>* messages = nullptr);

// A loaded module. Texts are looked up by their source text alone: the
// catalogue holds one context, whatever class or function asked.
class LanguageModule : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Reads the whole file and loads it as loadData does; false with the
    // reason when it cannot be read or is too large.
    bool loadFile(const QString& path, QString* reason);
    // Checks the bytes (checkLanguageModule), loads them with Qt's loader
    // and looks every message up once, which must give the translation its
    // record holds; false with the reason, the module then empty. A module
    // refused here never reaches the application's lookups.
    bool loadData(const QByteArray& data, QString* reason);
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override;

private:
    QByteArray m_data;  // the catalogue reads its texts from here while it lives
};

struct LanguageSwitch {
    int language;   // the language now current
    QString error;  // what to report; "" when nothing is to be said
};

// Makes `lcid` the application's language: installs its module (removing the
// one before), sets the default locale, and falls back to the base language
// on any failure. A missing module is an error only when `reportMissing`; a
// module that is there but cannot be loaded is always reported.
LanguageSwitch switchLanguage(const QString& programPath, int lcid, bool reportMissing);

// The language to start in: the base one with the switch "no-language",
// otherwise the stored one.
int startLanguage(const QStringList& args, int storedLanguage);

// The language of a first start (no language stored yet): the desktop's,
// when the program knows it and its module lies beside the program;
// otherwise the base language.
int firstStartLanguage(const QString& programPath, const QLocale& desktop);

}  // namespace zircon
