/*
 * Reads and writes the main window's section of the form-state file. load passes every key through
 * range-bounded readers and uses the struct's current values as defaults; read wraps load so that
 * an unloadable file yields the defaults. Sizes, window lengths, pages and the method code go back
 * in one batch through storeShutdownKeys, while single options are written at once by the store
 * helpers. applyPrefetchsInit runs the first-start rule and writes only when that rule has not yet
 * run.
 */
#include "core/MainFormKeys.h"

#include "core/Error.h"
#include "core/IniStore.h"

namespace zircon {

using namespace mainform;

QString mainform::layoutCompareLenKey(int i)
{
    // i is 1-based: 1 gives "LayoutCompareLen1".
    return QStringLiteral("LayoutCompareLen%1").arg(i);
}

void MainFormKeys::load(const IniFile& ini)
{
    const QStringView s = kMainFormSection;
    // size allows 0, so a collapsed pane is kept; length starts at 1, so a zero window length is
    // refused. Each helper passes the field's current value as the default, so a missing key keeps
    // it.
    auto size = [&](QStringView key, int def) { return ini.readInt(s, key, def, 0, kMaxPaneSize); };
    auto length = [&](QStringView key, int def) { return ini.readInt(s, key, def, 1, kMaxWindowLen); };
    auto flag = [&](QStringView key, bool def) { return ini.readBool(s, key, def); };

    leftPanelWidth = size(kLeftPanelWidth, leftPanelWidth);
    // drawsExclude may be 0 (no draws removed), hence its own lower bound instead of length().
    drawsExclude = ini.readInt(s, kDrawsExclude, drawsExclude, 0, kMaxWindowLen);
    drawsStatLen = length(kDrawsStatLen, drawsStatLen);
    drawsStatHeight = size(kDrawsStatHeight, drawsStatHeight);
    drawsGraphLen = length(kDrawsGraphLen, drawsGraphLen);
    filtersHeight = size(kFiltersHeight, filtersHeight);
    layoutLen = length(kLayoutLen, layoutLen);
    for (int i = 0; i < kLayoutCompareCount; ++i)
        layoutCompareLen[i] = length(layoutCompareLenKey(i + 1), layoutCompareLen[i]);
    weekLen = length(kWeekLen, weekLen);
    weekHeight = size(kWeekHeight, weekHeight);
    weekChartMode = ini.readInt(s, kWeekChartMode, weekChartMode, 0, kMaxWeekChartMode);
    weekChartType = flag(kWeekChartType, weekChartType);
    autoUpdates = flag(kAutoUpdates, autoUpdates);
    downloadDrawsOnStart = ini.readInt(s, kDownloadDrawsOnStart, downloadDrawsOnStart, 0, kMaxDownloadMode);
    scriptLogEnabled = flag(kScriptLogEnabled, scriptLogEnabled);
    stakesLogEnabled = flag(kStakesLogEnabled, stakesLogEnabled);
    stakesScrollEnabled = flag(kStakesScrollEnabled, stakesScrollEnabled);
    stakesCheckOnLine = flag(kStakesCheckOnLine, stakesCheckOnLine);
    colorDraws = flag(kColorDraws, colorDraws);
    colorCombs = flag(kColorCombs, colorCombs);
    colorCard = flag(kColorCard, colorCard);
    colorCardSequences = flag(kColorCardSequences, colorCardSequences);
    layoutGradient = flag(kLayoutGradient, layoutGradient);
    sortedDraws = flag(kSortedDraws, sortedDraws);
    prefetchsEnabled = flag(kPrefetchsEnabled, prefetchsEnabled);
    showTotalLine = flag(kShowTotalLine, showTotalLine);
    ratingsEffMode = ini.readInt(s, kRatingsEffMode, ratingsEffMode, 0, kMaxRatingsEffMode);
    layoutCompareHeight = size(kLayoutCompareHeight, layoutCompareHeight);
    scriptLibraryOn = flag(kScriptLibraryOn, scriptLibraryOn);
    scriptLibraryHeight = size(kScriptLibraryHeight, scriptLibraryHeight);
    scriptLibraryFilter = ini.readInt(s, kScriptLibraryFilter, scriptLibraryFilter, 0, kMaxScriptLibraryFilter);
    prefetchsInit = flag(kPrefetchsInit, prefetchsInit);
    firstRun = flag(kFirstRun, firstRun);
    language = ini.readInt(s, kLanguage, language, 0, kMaxLanguage);
    tabGraphs = flag(kTabGraphs, tabGraphs);
    tabCard = flag(kTabCard, tabCard);
    tabLayout = flag(kTabLayout, tabLayout);
    tabWeek = flag(kTabWeek, tabWeek);
    tabTables = flag(kTabTables, tabTables);
    systemsEnabled = flag(kSystemsEnabled, systemsEnabled);
    leftPage = ini.readInt(s, kLeftPage, leftPage, 0, kMaxPage);
    rightPage = ini.readInt(s, kRightPage, rightPage, 0, kMaxPage);
    // The level is read into a local first, so that an out-of-range value can be rejected instead
    // of clamped.
    const double level = ini.readDouble(s, kSignificanceLevel, significanceLevel);
    // Only values strictly between 0 and 1 are taken; a stored 0, 1 or 1.5 leaves 0.05 in place.
    if (level > 0.0 && level < 1.0)
        significanceLevel = level;
    scriptTestJobs = ini.readInt(s, kScriptTestJobs, scriptTestJobs, 0, kMaxScriptTestJobs);
    // A code is a short word; anything longer is no code of ours.
    const QString code = ini.readString(s, kDrawsStatType).trimmed();
    // A trimmed code of 32 characters is kept; one of 33 becomes "", meaning no method.
    drawsStatType = code.size() <= kMaxMethodCode ? code : QString();
}

MainFormKeys MainFormKeys::read(const IniStore& store)
{
    MainFormKeys keys;
    // Only Error is caught here; any other exception leaves read.
    try {
        keys.load(store.load());
    } catch (const Error&) {
        // An unloadable file reads as a missing one: all defaults.
    }
    return keys;
}

void MainFormKeys::storeShutdownKeys(IniFile& ini) const
{
    const QStringView s = kMainFormSection;
    ini.writeInt(s, kLeftPanelWidth, leftPanelWidth);
    ini.writeInt(s, kDrawsExclude, drawsExclude);
    ini.writeInt(s, kDrawsStatLen, drawsStatLen);
    ini.writeInt(s, kDrawsStatHeight, drawsStatHeight);
    ini.writeInt(s, kDrawsGraphLen, drawsGraphLen);
    ini.writeInt(s, kFiltersHeight, filtersHeight);
    ini.writeInt(s, kLayoutLen, layoutLen);
    for (int i = 0; i < kLayoutCompareCount; ++i)
        ini.writeInt(s, layoutCompareLenKey(i + 1), layoutCompareLen[i]);
    ini.writeInt(s, kWeekLen, weekLen);
    ini.writeInt(s, kWeekHeight, weekHeight);
    ini.writeInt(s, kLayoutCompareHeight, layoutCompareHeight);
    ini.writeInt(s, kScriptLibraryHeight, scriptLibraryHeight);
    ini.writeInt(s, kScriptLibraryFilter, scriptLibraryFilter);
    // The pages shown are written beside the sizes, so the window reopens on the pages where it
    // was left.
    ini.writeInt(s, kLeftPage, leftPage);
    ini.writeInt(s, kRightPage, rightPage);
    ini.writeString(s, kDrawsStatType, drawsStatType);
}

void MainFormKeys::storeShutdownKeys(IniStore& store) const
{
    store.update([this](IniFile& ini) { storeShutdownKeys(ini); });
}

void storeMainFormToggle(IniStore& store, QStringView key, bool value)
{
    store.writeBool(kMainFormSection, key, value);
}

void storeMainFormValue(IniStore& store, QStringView key, int value)
{
    store.writeInt(kMainFormSection, key, value);
}

void storeMainFormReal(IniStore& store, QStringView key, double value)
{
    // Stored as text with 'g' and 15 significant digits, so 0.05 is written as "0.05" and reads
    // back as the same double.
    store.writeString(kMainFormSection, key, QString::number(value, 'g', 15));
}

bool applyPrefetchsInit(IniFile& ini, MainFormKeys& keys)
{
    // Once prefetchsInit is true, the file is left alone. The first time, the current
    // prefetchsEnabled value (the default false unless the file held one) is fixed in the file.
    if (!keys.prefetchsInit) {
        ini.writeBool(kMainFormSection, kPrefetchsInit, true);
        ini.writeBool(kMainFormSection, kPrefetchsEnabled, keys.prefetchsEnabled);
        keys.prefetchsInit = true;
    }
    return keys.prefetchsEnabled;
}

bool applyPrefetchsInit(IniStore& store, MainFormKeys& keys)
{
    if (!keys.prefetchsInit) {
        // Works on a copy and assigns it back only after update returns, so if update throws, keys
        // stays unmarked.
        MainFormKeys updated = keys;
        store.update([&](IniFile& ini) { applyPrefetchsInit(ini, updated); });
        keys = updated;
    }
    return keys.prefetchsEnabled;
}

}  // namespace zircon
