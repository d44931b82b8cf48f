/*
 * Holds a fixed table of interface languages, keyed by locale identifier, and the process's
 * current language. Each lookup searches the table linearly and falls back to an empty string, or
 * to "C" for the locale. currentLocale combines the current identifier with that lookup.
 */
#include "core/Languages.h"

#include <algorithm>

namespace zircon {

const std::vector<LanguageInfo>& knownLanguages()
{
    // The table is a function-local static: it is built on the first call, and the returned
    // reference stays valid for the whole process.
    static const std::vector<LanguageInfo> table{
        {1049, "RUS", "Русский", "ru_RU"},    {1033, "ENU", "English", "en_US"},  {1058, "UKR", "Українська", "uk_UA"},
        {1031, "DEU", "Deutsch", "de_DE"},    {1036, "FRA", "Français", "fr_FR"}, {1034, "ESP", "Español", "es_ES"},
        {1040, "ITA", "Italiano", "it_IT"},   {1045, "PLK", "Polski", "pl_PL"},   {1059, "BEL", "Беларуская", "be_BY"},
        {1087, "KKZ", "Қазақ", "kk_KZ"},
    };
    return table;
}

namespace {

// Starts at the base language; setCurrentLanguage stores any identifier, even one absent from the
// table.
int g_currentLanguage = kBaseLanguage;

const LanguageInfo* find(int lcid)
{
    const auto& table = knownLanguages();
    const auto it = std::find_if(table.begin(), table.end(), [lcid](const LanguageInfo& l) { return l.lcid == lcid; });
    // Yields nullptr for an unknown identifier; each caller turns that into its own fallback.
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

QString languageAbbreviation(int lcid)
{
    const LanguageInfo* l = find(lcid);
    return l ? QString::fromLatin1(l->abbreviation) : QString();
}

QString languageName(int lcid)
{
    const LanguageInfo* l = find(lcid);
    return l ? QString::fromUtf8(l->name) : QString();
}

QString languageLocale(int lcid)
{
    const LanguageInfo* l = find(lcid);
    return l ? QString::fromLatin1(l->locale) : QStringLiteral("C");
}

int currentLanguage()
{
    return g_currentLanguage;
}

void setCurrentLanguage(int lcid)
{
    g_currentLanguage = lcid;
}

QLocale currentLocale()
{
    // An identifier not in the table gives QLocale("C").
    return QLocale(languageLocale(g_currentLanguage));
}

}  // namespace zircon
