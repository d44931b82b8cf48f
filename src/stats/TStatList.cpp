/*
 * Keeps the registry of statistic methods over the draw archive: RegisterAll expands each
 * available class into one method per parameter, and each method can be titled, coded, shown or
 * hidden, and instantiated as a TCustomStat. The same object carries the settings kept in the ini
 * file (matrix layout, stakes and prizes, weight coefficients, generation mode, shredding
 * formulas, per-language aliases) and turns a stake's matches into money through the prize table.
 * RegisterAll rebuilds the list from nothing, dropping aliases and shown flags, so the filter list
 * is loaded after it. LoadConfig and LoadShredding read into locals before committing, so an Error
 * thrown for a bad value leaves the earlier settings in force.
 */
#include "stats/TStatList.h"

#include <QFileInfo>
#include <QStringList>

#include <cmath>

#include "core/Counting.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/SegmentMap.h"
#include "core/Tr.h"
#include "stats/ShreddingFormula.h"
#include "stats/TCustomStat.h"

namespace zircon {
namespace {

const TDrawsArray kNoDraws;

TCurrency toCurrency(double value)
{
    // Rounding to the nearest unit keeps a value such as 0.29999… from being cut down one unit.
    return static_cast<TCurrency>(std::llround(value * kCurrencyScale));
}

// A real from the settings file that must lie within ±limit; anything else
// (a larger value, infinity, not a number) is refused with a message.
double readBounded(const IniFile& ini, const QString& section, const QString& key, double def, double limit)
{
    const double value = ini.readDouble(section, key, def);
    // Written as a negated test so that NaN, for which every comparison is false, is refused as
    // well as infinity.
    if (!(std::fabs(value) <= limit))
        throw Error(fmt(tr("Значение %s=%s раздела [%s] вне допустимых пределов (-%.0f .. %.0f)"), key,
                        ini.readString(section, key), section, limit, limit));
    return value;
}

// Weight coefficients beyond this would only overflow the weight column.
constexpr double kMaxWeightCoef = 1e6;

TCurrency readMoney(const IniFile& ini, const QString& section, const QString& key)
{
    // The bound is kMaxConfigAmount in whole units, so the converted amount stays within it; a
    // missing key reads as 0.
    return toCurrency(readBounded(ini, section, key, 0, static_cast<double>(kMaxConfigAmount / kCurrencyScale)));
}

double fromCurrency(TCurrency value)
{
    return static_cast<double>(value) / kCurrencyScale;
}

}  // namespace

TStatList::TStatList(const TDrawsArray* draws) : m_draws(draws), m_table(defaultRegistrationTable()) {}

const TDrawsArray& TStatList::Draws() const
{
    // Without an archive the list works over an empty one, so callers need no null check.
    return m_draws ? *m_draws : kNoDraws;
}

QString TStatList::DisplayTitle(int i) const
{
    const TStatMethod& m = Items(i);
    // An empty alias falls back to the class title for the method's parameter.
    return m.Alias.isEmpty() ? m.StatClass->title(m.Param) : m.Alias;
}

QString TStatList::DisplayName(int i, bool withFlags) const
{
    const TStatMethod& m = Items(i);
    QString t = DisplayTitle(i);
    if (m.StatClass->group == kShreddingGroup) {
        // The title (or the user's alias) carries a "%s" for the formula; only
        // that placeholder is filled, so other "%" signs in an alias stay text.
        t.replace(QStringLiteral("%s"), m.Formula);
    }
    if (ShowGroupName)
        t = fmt(QStringLiteral("{ %1:s } %0:s"), t, statGroupCode(m.StatClass->group));
    if (withFlags && ShowMethodFlags) {
        const QString f = statFlagLetters(ItemFlags(i));
        if (!f.isEmpty())
            t = fmt(QStringLiteral("%0:s [ %1:s ]"), t, f);
    }
    return t;
}

QString TStatList::ItemCode(int i) const
{
    return Items(i).StatClass->code(Items(i).Param);
}

QString TStatList::ItemHelpTopic(int i) const
{
    const QString help = helpFile ? helpFile() : QString();
    // Without a help callback, or with a file that does not exist, the topic is empty; otherwise
    // the ms-its: form addresses a page inside a compiled HTML help file.
    if (help.isEmpty() || !QFileInfo::exists(help))
        return {};
    return QStringLiteral("ms-its:") + help + QStringLiteral("::/") + ItemHelpPage(i);
}

QString TStatList::ItemHelpPage(int i) const
{
    const TStatMethod& m = Items(i);
    return fmt(QStringLiteral("Filters_%.4d_%s.htm"), 1049, m.StatClass->helpCode(m.Param));
}

std::unique_ptr<TCustomStat> TStatList::CreateStat(int i) const
{
    const TStatMethod& m = Items(i);
    // The class's factory gets its own info, this list and the parameter; the caller owns the
    // returned instance.
    return m.StatClass->create(*m.StatClass, *this, m.Param);
}

int TStatList::FindCode(const QString& code) const
{
    const QString wanted = code.trimmed();
    // Codes match case-insensitively after trimming; the first match wins and -1 means none.
    for (int i = 0; i < Count(); ++i)
        if (ItemCode(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStatList::RegisterAll()
{
    // The display options return to their defaults, and every method is rebuilt, so aliases and
    // shown flags are lost.
    Ordered = false;
    ShowGroupName = true;
    ShowMethodFlags = true;
    AllShown = true;
    m_methods.clear();
    for (const StatClassInfo* cls : m_table) {
        // Unavailable classes register nothing, so FindCode answers -1 for their codes.
        if (!cls->available)
            continue;
        auto add = [&](int32_t param) {
            TStatMethod m;
            m.StatClass = cls;
            m.Param = param;
            if (cls->group == kShreddingGroup)
                m.Formula = param == 1 ? Formula1 : param == 2 ? Formula2 : param == 3 ? Formula3 : QString();
            m_methods.push_back(std::move(m));
        };
        if (cls->hasParam()) {
            // The range comes from Config, so LoadConfig has to run first for the method count to
            // match the settings; a range of 1..3 registers three methods.
            const auto [low, high] = cls->paramRange(Config);
            for (int p = low; p <= high; ++p)
                add(p);
        } else {
            add(0);
        }
    }
}

void TStatList::ShowAll()
{
    AllShown = true;
    for (TStatMethod& m : m_methods)
        m.Shown = true;
}

void TStatList::NormalizeShown()
{
    // With no methods the loop never touches front(), and the list counts as all shown; all hidden
    // is also treated as all shown.
    bool allSame = true;
    for (const TStatMethod& m : m_methods)
        allSame = allSame && m.Shown == m_methods.front().Shown;
    if (allSame)
        ShowAll();
    else
        AllShown = false;
}

QString TStatList::GetFavorites() const
{
    // An empty text is what SetFavorites reads back as "show all", which keeps the round trip
    // exact.
    if (AllShown)
        return {};
    QStringList codes;
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Shown)
            codes.append(ItemCode(i));
    return codes.join(u',');
}

void TStatList::SetFavorites(const QString& favorites)
{
    if (favorites.trimmed().isEmpty()) {
        ShowAll();
        return;
    }
    QStringList words;
    // Words are trimmed and matched case-insensitively; unknown codes are ignored. AllShown stays
    // false even when every code is listed, until NormalizeShown runs.
    for (const QString& w : favorites.split(u','))
        words.append(w.trimmed());
    AllShown = false;
    for (int i = 0; i < Count(); ++i)
        Items(i).Shown = words.contains(ItemCode(i), Qt::CaseInsensitive);
}

void TStatList::LoadConfig(const IniFile& ini)
{
    const QString global = QStringLiteral("GLOBAL");
    const QString stakes = QStringLiteral("STAKES");
    const QString cdl = QStringLiteral("CDL");
    // Read whole before it takes effect: a refused value leaves the settings
    // in force as they were.
    TConfigData c = Config;
    // Values outside their ranges would divide by zero or index past the
    // matrix; they are brought back into range.
    c.MatrixCols = ini.readInt(global, QStringLiteral("MatrixCols"), 7, 1, kMainMax);
    c.ChannelSize = ini.readInt(global, QStringLiteral("ChannelSize"), 10, 1, kMainMax);
    c.Segments = ParseSegmentMap(ini.readString(global, QStringLiteral("MatrixSegments")));
    c.Cost = readMoney(ini, stakes, QStringLiteral("Cost"));
    c.MaxStake = ini.readInt(stakes, QStringLiteral("MaxStake"), 5, 5, kMaxShemaNumbers);
    // The prize table is rebuilt from scratch with at most 256 entries, each read from its
    // Profit_i_Overlap and Profit_i_Profit keys.
    const int profits = ini.readInt(stakes, QStringLiteral("Profits"), 0, 0, 256);
    c.Profits.clear();
    for (int i = 0; i < profits; ++i) {
        TProfitItem p;
        p.Overlap = static_cast<uint8_t>(
            ini.readInt(stakes, fmt(QStringLiteral("Profit_%d_Overlap"), i), 0, 0, kMaxShemaNumbers));
        p.Profit = readMoney(ini, stakes, fmt(QStringLiteral("Profit_%d_Profit"), i));
        c.Profits.push_back(p);
    }
    c.Weights.CountCoef = readBounded(ini, cdl, QStringLiteral("Count"), 0, kMaxWeightCoef);
    // With the defaults (count 0, deviation -1, depth 1), an item's weight is its depth minus its
    // deviation.
    c.Weights.DeviationCoef = readBounded(ini, cdl, QStringLiteral("Deviation"), -1, kMaxWeightCoef);
    c.Weights.DepthCoef = readBounded(ini, cdl, QStringLiteral("Level"), 1, kMaxWeightCoef);
    // Any positive number turns a flag on; 0 or a negative one leaves it off.
    c.Weights.UsePercents = ini.readInt(cdl, QStringLiteral("UsePercents"), 0) > 0;
    c.Weights.UseAbsValues = ini.readInt(cdl, QStringLiteral("UseAbsValues"), 0) > 0;
    Config = std::move(c);
}

void TStatList::SaveConfig(IniFile& ini) const
{
    const QString global = QStringLiteral("GLOBAL");
    const QString stakes = QStringLiteral("STAKES");
    const QString cdl = QStringLiteral("CDL");
    // The same keys are written as LoadConfig reads, with money as plain amounts, so saving and
    // reloading keeps the settings.
    ini.writeInt(global, QStringLiteral("MatrixCols"), Config.MatrixCols);
    ini.writeString(global, QStringLiteral("MatrixSegments"), SegmentMapText(Config.Segments));
    ini.writeInt(global, QStringLiteral("ChannelSize"), Config.ChannelSize);
    ini.writeDouble(stakes, QStringLiteral("Cost"), fromCurrency(Config.Cost));
    ini.writeInt(stakes, QStringLiteral("MaxStake"), Config.MaxStake);
    ini.writeInt(stakes, QStringLiteral("Profits"), static_cast<int>(Config.Profits.size()));
    for (size_t i = 0; i < Config.Profits.size(); ++i) {
        ini.writeInt(stakes, fmt(QStringLiteral("Profit_%d_Overlap"), static_cast<int>(i)), Config.Profits[i].Overlap);
        ini.writeDouble(stakes, fmt(QStringLiteral("Profit_%d_Profit"), static_cast<int>(i)),
                        fromCurrency(Config.Profits[i].Profit));
    }
    ini.writeDouble(cdl, QStringLiteral("Count"), Config.Weights.CountCoef);
    ini.writeDouble(cdl, QStringLiteral("Deviation"), Config.Weights.DeviationCoef);
    ini.writeDouble(cdl, QStringLiteral("Level"), Config.Weights.DepthCoef);
    ini.writeInt(cdl, QStringLiteral("UsePercents"), Config.Weights.UsePercents ? 1 : 0);
    ini.writeInt(cdl, QStringLiteral("UseAbsValues"), Config.Weights.UseAbsValues ? 1 : 0);
}

void TStatList::LoadGenerateSettings(const IniFile& ini)
{
    const QString global = QStringLiteral("GLOBAL");
    // The mode is kept within 0..255 to fit its byte, and the parameters are cut to 255 characters
    // both when read and when written.
    GenerateMode = static_cast<uint8_t>(ini.readInt(global, QStringLiteral("CombsGenerateMode"), 0, 0, 255));
    GenerateParams = ini.readString(global, QStringLiteral("CombsGenerateParameters")).left(255);
}

void TStatList::SaveGenerateSettings(IniFile& ini) const
{
    const QString global = QStringLiteral("GLOBAL");
    ini.writeInt(global, QStringLiteral("CombsGenerateMode"), GenerateMode);
    ini.writeString(global, QStringLiteral("CombsGenerateParameters"), GenerateParams.left(255));
}

void TStatList::LoadShredding(const IniFile& ini)
{
    const QString s = QStringLiteral("SHREDDING");
    const auto formula = [&](const QString& key, const QString& def) {
        QString text = ini.readString(s, key, def);
        if (text.size() > kMaxFormulaLength)
            throw Error(fmt(tr("Формула %s раздела [%s] длиннее %d символов"), key, s, kMaxFormulaLength));
        return text;
    };
    // All three are read before any takes effect.
    QString f1 = formula(QStringLiteral("Formula1"), QStringLiteral("(n1+n2+n3)/(n4+n5)"));
    QString f2 = formula(QStringLiteral("Formula2"), QStringLiteral("(n4+n5)/(n1+n2+n3)"));
    // Formula3 is read last, so if any of the three throws, none of them has been replaced.
    Formula3 = formula(QStringLiteral("Formula3"), QStringLiteral("(n1+n2)/(n3+n4+n5)"));
    Formula1 = std::move(f1);
    Formula2 = std::move(f2);
    // Digits beyond 5 would make values too wide to keep apart.
    Formula1Digits = static_cast<uint8_t>(ini.readInt(s, QStringLiteral("Formula1Digits"), 2, 1, 5));
    Formula2Digits = static_cast<uint8_t>(ini.readInt(s, QStringLiteral("Formula2Digits"), 2, 1, 5));
    Formula3Digits = static_cast<uint8_t>(ini.readInt(s, QStringLiteral("Formula3Digits"), 2, 1, 5));
}

void TStatList::SaveShredding(IniFile& ini) const
{
    const QString s = QStringLiteral("SHREDDING");
    ini.writeString(s, QStringLiteral("Formula1"), Formula1);
    ini.writeString(s, QStringLiteral("Formula2"), Formula2);
    ini.writeString(s, QStringLiteral("Formula3"), Formula3);
    ini.writeInt(s, QStringLiteral("Formula1Digits"), Formula1Digits);
    ini.writeInt(s, QStringLiteral("Formula2Digits"), Formula2Digits);
    ini.writeInt(s, QStringLiteral("Formula3Digits"), Formula3Digits);
}

namespace {

// C(n, k) with no combination when k > n (the counting of a ticket's
// combinations, unlike Binomial's historical 1).
int64_t ways(int n, int k)
{
    // A ticket cannot hold more numbers than it has: ways(5, 7) is 0, while Binomial would give 1.
    if (k < 0 || n < 0 || k > n)
        return 0;
    int64_t c = 1;
    // Multiplying before dividing keeps every step the exact binomial C(n-k+i, i): for n 7 and k 5
    // the steps are 3, 6, 10, 15, 21.
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

}  // namespace

TCurrency TStatList::StakeResult(int systemSize, int matched) const
{
    // The first entry for an overlap wins; an overlap with no entry pays 0.
    const auto prize = [this](int overlap) -> TCurrency {
        for (const TProfitItem& p : Config.Profits)
            if (p.Overlap == overlap)
                return p.Profit;  // the first element for that overlap counts
        return 0;
    };
    // A stake of at most kMainCount numbers costs once and is paid for its own matches; a negative
    // match count means no result, so only the cost counts.
    if (systemSize <= kMainCount)
        return -Config.Cost + (matched >= 0 ? prize(matched) : 0);
    // A stake of n numbers is the C(n, 5) five-number stakes it holds: it costs
    // each of them and is paid for each by that combination's own matches, as
    // a system ticket is. Of its combinations, C(m, k) * C(n - m, 5 - k) share
    // exactly k numbers with a draw it matched m numbers of.
    TCurrency r = -Config.Cost * ways(systemSize, kMainCount);
    if (matched >= 0)
        for (int k = 0; k <= kMainCount; ++k)
            r += ways(matched, k) * ways(systemSize - matched, kMainCount - k) * prize(k);
    return r;
}

void TStatList::LoadFilterList(const IniFile& ini, bool withOptions, const QString& language)
{
    const QString filters = QStringLiteral("FILTERS");
    if (withOptions) {
        // The present favourites are the default, so a missing key keeps the current state.
        SetFavorites(ini.readString(filters, QStringLiteral("Favorites"), GetFavorites()));
        Ordered = ini.readBool(filters, QStringLiteral("Ordered"), Ordered);
        ShowGroupName = ini.readBool(filters, QStringLiteral("ShowGroupName"), ShowGroupName);
        ShowMethodFlags = ini.readBool(filters, QStringLiteral("ShowMethodFlags"), ShowMethodFlags);
    }
    const QString strings = QStringLiteral("STRINGS_") + language;
    for (int i = 0; i < Count(); ++i)
        Items(i).Alias = ini.readString(strings, ItemCode(i)).trimmed();
}

void TStatList::SaveFilterList(IniFile& ini, bool withOptions, bool allNames, const QString& language) const
{
    const QString filters = QStringLiteral("FILTERS");
    if (withOptions) {
        ini.writeString(filters, QStringLiteral("Favorites"), GetFavorites());
        ini.writeBool(filters, QStringLiteral("Ordered"), Ordered);
        ini.writeBool(filters, QStringLiteral("ShowGroupName"), ShowGroupName);
        ini.writeBool(filters, QStringLiteral("ShowMethodFlags"), ShowMethodFlags);
    }
    const QString strings = QStringLiteral("STRINGS_") + language;
    // The section is erased first so that aliases cleared since the last save do not linger;
    // allNames writes each method's shown title, otherwise only non-empty aliases are written.
    ini.eraseSection(strings);
    for (int i = 0; i < Count(); ++i) {
        if (allNames)
            ini.writeString(strings, ItemCode(i), DisplayTitle(i));
        else if (!Items(i).Alias.isEmpty())
            ini.writeString(strings, ItemCode(i), Items(i).Alias);
    }
}

}  // namespace zircon
