#pragma once
// The interface languages the program knows: a locale identifier, the
// three-letter abbreviation the language modules and help files are named
// with, and the language's own name for the choosers.
#include <QLocale>
#include <QString>

#include <vector>

namespace zircon {

inline constexpr int kBaseLanguage = 1049;     // Russian, the program's own texts
inline constexpr int kDefaultLanguage = 1033;  // the stored default

struct LanguageInfo {
    int lcid;
    const char* abbreviation;  // "RUS"
    const char* name;          // in the language itself, UTF-8
    const char* locale;        // "ru_RU": the locale the language sets
};

const std::vector<LanguageInfo>& knownLanguages();
// "" for a locale not in the table.
QString languageAbbreviation(int lcid);
QString languageName(int lcid);
// "C" for a locale not in the table.
QString languageLocale(int lcid);

// The interface language of this process (the base one until a language
// module is switched to), and its locale: day names and the like follow it.
int currentLanguage();
void setCurrentLanguage(int lcid);
QLocale currentLocale();

}  // namespace zircon
