#include "core/Languages.h"

#include <algorithm>

namespace zircon {

const std::vector<LanguageInfo>& knownLanguages()
{
    static const std::vector<LanguageInfo> table{
        {1049, "RUS", "Русский"},   {1033, "ENU", "English"},  {1058, "UKR", "Українська"},
        {1031, "DEU", "Deutsch"},   {1036, "FRA", "Français"}, {1034, "ESP", "Español"},
        {1040, "ITA", "Italiano"},  {1045, "PLK", "Polski"},   {1059, "BEL", "Беларуская"},
        {1087, "KKZ", "Қазақ"},
    };
    return table;
}

namespace {

const LanguageInfo* find(int lcid)
{
    const auto& table = knownLanguages();
    const auto it = std::find_if(table.begin(), table.end(), [lcid](const LanguageInfo& l) { return l.lcid == lcid; });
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

}  // namespace zircon
