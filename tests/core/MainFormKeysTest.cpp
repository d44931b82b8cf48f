/*
 * Checks how the main form's settings are read from the form-state file, kept within their ranges
 * and written back to it. MainFormKeys::read and load turn stored text into typed fields, using
 * defaults and limits where needed. storeShutdownKeys writes only sizes, lengths, pages and the
 * method code. storeMainFormToggle and storeMainFormValue each write a single key at once.
 * applyPrefetchsInit runs a one-time rule and records in the file that it ran. Each test uses its
 * own temporary directory or an in-memory IniFile, so no test sees another's state.
 */
#include "core/MainFormKeys.h"

#include "core/IniStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zircon {
namespace {

using test::TempDir;

TEST(MainFormKeys, DefaultsWithoutFile)
{
    // The directory starts empty, so the file named here does not exist and every field must come
    // from its default.
    TempDir dir;
    const MainFormKeys k = MainFormKeys::read(IniStore(dir.file(QStringLiteral("Zircon_5x69.frm"))));
    EXPECT_EQ(k.leftPanelWidth, 335);
    EXPECT_EQ(k.drawsExclude, 0);
    EXPECT_EQ(k.drawsStatLen, 1000);
    EXPECT_EQ(k.drawsStatHeight, 220);
    EXPECT_EQ(k.drawsGraphLen, 100);
    EXPECT_EQ(k.filtersHeight, 127);
    EXPECT_EQ(k.layoutLen, 100);
    EXPECT_EQ(k.layoutCompareLen, (std::array<int, 5>{50, 100, 200, 300, 400}));
    EXPECT_EQ(k.weekLen, 1000);
    EXPECT_EQ(k.weekHeight, 131);
    EXPECT_EQ(k.weekChartMode, 0);
    EXPECT_FALSE(k.weekChartType);
    EXPECT_TRUE(k.autoUpdates);
    EXPECT_EQ(k.downloadDrawsOnStart, 0);
    EXPECT_FALSE(k.scriptLogEnabled);
    EXPECT_FALSE(k.stakesLogEnabled);
    EXPECT_TRUE(k.stakesScrollEnabled);
    EXPECT_TRUE(k.stakesCheckOnLine);
    // Grouping the flags only proves that all of them default to on; a failure does not say which
    // one.
    EXPECT_TRUE(k.colorDraws && k.colorCombs && k.colorCard && k.colorCardSequences && k.layoutGradient);
    EXPECT_FALSE(k.sortedDraws);
    EXPECT_FALSE(k.prefetchsEnabled);
    EXPECT_TRUE(k.showTotalLine);
    EXPECT_EQ(k.ratingsEffMode, 1);
    EXPECT_EQ(k.layoutCompareHeight, 257);
    EXPECT_TRUE(k.scriptLibraryOn);
    EXPECT_EQ(k.scriptLibraryHeight, 223);
    EXPECT_EQ(k.scriptLibraryFilter, 2);
    EXPECT_FALSE(k.prefetchsInit);
    EXPECT_FALSE(k.firstRun);
    EXPECT_EQ(k.language, 1033);
    EXPECT_TRUE(k.tabGraphs && k.tabCard && k.tabLayout && k.tabWeek && k.tabTables && k.systemsEnabled);
}

TEST(MainFormKeys, StoredValuesAreReadAndClamped)
{
    // Each row names the key as stored, its raw text and a pointer to the int field it fills, so
    // one loop covers fields with different names. The rows give the limits: LeftPanelWidth -20
    // becomes 0, DrawsStatHeight 50000 becomes 10000, lengths below 1 become 1, WeekChartMode
    // stays in 0..1, DownloadDrawsOnStart in 0..2, Language in 0..65535, and RightPage tops out at
    // 63.
    const struct {
        const char* key;
        const char* stored;
        int MainFormKeys::*field;
        int expected;
    } cases[] = {
        {"LeftPanelWidth", "400", &MainFormKeys::leftPanelWidth, 400},
        {"LeftPanelWidth", "-20", &MainFormKeys::leftPanelWidth, 0},
        {"DrawsStatHeight", "50000", &MainFormKeys::drawsStatHeight, 10000},
        {"DrawsStatLen", "0", &MainFormKeys::drawsStatLen, 1},
        {"DrawsStatLen", "-100", &MainFormKeys::drawsStatLen, 1},
        {"DrawsStatLen", "250000", &MainFormKeys::drawsStatLen, 250000},
        {"DrawsStatLen", "lots", &MainFormKeys::drawsStatLen, 1000},
        {"DrawsExclude", "-1", &MainFormKeys::drawsExclude, 0},
        {"DrawsExclude", "12", &MainFormKeys::drawsExclude, 12},
        {"WeekLen", "0", &MainFormKeys::weekLen, 1},
        {"DrawsGraphLen", "0", &MainFormKeys::drawsGraphLen, 1},
        {"WeekChartMode", "1", &MainFormKeys::weekChartMode, 1},
        {"WeekChartMode", "7", &MainFormKeys::weekChartMode, 1},
        {"WeekChartMode", "-2", &MainFormKeys::weekChartMode, 0},
        {"DownloadDrawsOnStart", "2", &MainFormKeys::downloadDrawsOnStart, 2},
        {"DownloadDrawsOnStart", "3", &MainFormKeys::downloadDrawsOnStart, 2},
        {"DownloadDrawsOnStart", "-1", &MainFormKeys::downloadDrawsOnStart, 0},
        {"RatingsEffMode", "9", &MainFormKeys::ratingsEffMode, 2},
        {"ScriptLibraryFilter", "8", &MainFormKeys::scriptLibraryFilter, 7},
        {"Language", "1049", &MainFormKeys::language, 1049},
        {"Language", "70000", &MainFormKeys::language, 65535},
        {"Language", "-5", &MainFormKeys::language, 0},
        {"LeftPage", "2", &MainFormKeys::leftPage, 2},
        {"LeftPage", "-1", &MainFormKeys::leftPage, 0},
        {"RightPage", "99999", &MainFormKeys::rightPage, 63},
    };
    // Each row gets a fresh IniFile and a default-constructed MainFormKeys, so no key from one row
    // reaches the next.
    for (const auto& c : cases) {
        // Tags any failure with the key and its stored text.
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        IniFile ini;
        ini.writeString(kMainFormSection, QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
        MainFormKeys k;
        k.load(ini);
        // A text that is not an integer, such as "lots" for DrawsStatLen, gives the field's
        // default of 1000 rather than a clamped value.
        EXPECT_EQ(k.*(c.field), c.expected);
    }

    // The section and key names are in lower case here and still match, so lookup ignores letter
    // case. The numbered keys count from 1 in the file while the array counts from 0:
    // LayoutCompareLen3 fills index 2 and LayoutCompareLen5 fills index 4.
    IniFile ini = IniFile::parse("[tformmain]\r\nlayoutcomparelen3=0\r\nLayoutCompareLen5=77\r\nColorCard=0\r\n"
                                 "TabWeek=0\r\nFirstRun=5\r\nSortedDraws=yes\r\n");
    MainFormKeys k;
    k.load(ini);
    // LayoutCompareLen3=0 is raised to the minimum of 1, and indexes 0, 1 and 3 keep their
    // defaults of 50, 100 and 300.
    EXPECT_EQ(k.layoutCompareLen, (std::array<int, 5>{50, 100, 1, 300, 77}));
    EXPECT_FALSE(k.colorCard);
    EXPECT_FALSE(k.tabWeek);
    // A nonzero integer other than 1, here 5, still reads as true.
    EXPECT_TRUE(k.firstRun);
    EXPECT_FALSE(k.sortedDraws);  // not an integer: the default

    // The chosen method by its code; a text no code could be is dropped.
    for (const auto& [stored, code] : {std::pair{" SUMS ", "SUMS"}, std::pair{"", ""}}) {
        // Surrounding spaces are trimmed, so " SUMS " gives "SUMS", and an empty text stays empty.
        IniFile one;
        one.writeString(kMainFormSection, mainform::kDrawsStatType, QString::fromLatin1(stored));
        MainFormKeys m;
        m.load(one);
        EXPECT_EQ(m.drawsStatType, QString::fromLatin1(code));
    }
    IniFile longCode;
    // A 200-character text is treated as no code at all, so the field ends up empty instead of
    // holding it.
    longCode.writeString(kMainFormSection, mainform::kDrawsStatType, QString(200, u'X'));
    MainFormKeys m;
    m.load(longCode);
    EXPECT_TRUE(m.drawsStatType.isEmpty());
}

TEST(MainFormKeys, ShutdownStoresOnlySizesAndLengths)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    // Two toggles are written first, as their own commands would write them, so the test can see
    // whether storeShutdownKeys touches them.
    store.update([](IniFile& ini) {
        ini.writeBool(kMainFormSection, mainform::kColorDraws, true);
        ini.writeInt(kMainFormSection, mainform::kWeekChartMode, 1);
    });

    // The fields set below are among those written at shutdown; colorDraws, weekChartMode and
    // language are not.
    MainFormKeys k;
    k.leftPanelWidth = 410;
    k.drawsStatLen = 500;
    k.layoutCompareLen[4] = 999;
    k.scriptLibraryFilter = 5;
    k.rightPage = 3;
    k.drawsStatType = QStringLiteral("KNM2");
    // Toggled options changed since their commands stored them are not rewritten here.
    k.colorDraws = false;
    k.weekChartMode = 0;
    k.language = 1049;
    // Writes through the store, so loading the file afterwards shows exactly what was written.
    k.storeShutdownKeys(store);

    const IniFile ini = store.load();
    // Keys already in the file keep their places at the front. The shutdown keys follow in a fixed
    // order, including keys the test never changed such as DrawsExclude. Language is not among
    // them.
    const QStringList expected{
        QStringLiteral("ColorDraws"),        QStringLiteral("WeekChartMode"),     QStringLiteral("LeftPanelWidth"),
        QStringLiteral("DrawsExclude"),      QStringLiteral("DrawsStatLen"),      QStringLiteral("DrawsStatHeight"),
        QStringLiteral("DrawsGraphLen"),     QStringLiteral("FiltersHeight"),     QStringLiteral("LayoutLen"),
        QStringLiteral("LayoutCompareLen1"), QStringLiteral("LayoutCompareLen2"), QStringLiteral("LayoutCompareLen3"),
        QStringLiteral("LayoutCompareLen4"), QStringLiteral("LayoutCompareLen5"), QStringLiteral("WeekLen"),
        QStringLiteral("WeekHeight"),        QStringLiteral("LayoutCompareHeight"),
        QStringLiteral("ScriptLibraryHeight"), QStringLiteral("ScriptLibraryFilter"),
        QStringLiteral("LeftPage"),          QStringLiteral("RightPage"),         QStringLiteral("DrawsStatType")};
    EXPECT_EQ(ini.keys(kMainFormSection), expected);
    // The earlier toggles still read true and 1, although the fields in memory were set to false
    // and 0.
    EXPECT_TRUE(ini.readBool(kMainFormSection, mainform::kColorDraws, false));
    EXPECT_EQ(ini.readInt(kMainFormSection, mainform::kWeekChartMode, -1), 1);

    const MainFormKeys back = MainFormKeys::read(store);
    EXPECT_EQ(back.leftPanelWidth, 410);
    EXPECT_EQ(back.drawsStatLen, 500);
    EXPECT_EQ(back.layoutCompareLen[4], 999);
    EXPECT_EQ(back.scriptLibraryFilter, 5);
    // language was set to 1049 in memory but never written, so reading back gives the default of
    // 1033.
    EXPECT_EQ(back.language, 1033);
    EXPECT_EQ(back.rightPage, k.rightPage);
    EXPECT_EQ(back.drawsStatType, k.drawsStatType);
}

TEST(MainFormKeys, ToggleIsStoredAtOnce)
{
    TempDir dir;
    IniStore store(dir.file(QStringLiteral("Zircon_5x69.frm")));
    // Each call rewrites the file at once. The byte check shows the section created on the first
    // write, CRLF line ends, false written as 0, and keys in the order of the calls.
    storeMainFormToggle(store, mainform::kTabCard, false);
    storeMainFormValue(store, mainform::kDownloadDrawsOnStart, 2);
    EXPECT_EQ(dir.read(QStringLiteral("Zircon_5x69.frm")),
              QByteArray("[TFormMain]\r\nTabCard=0\r\nDownloadDrawsOnStart=2\r\n"));
    const MainFormKeys k = MainFormKeys::read(store);
    EXPECT_FALSE(k.tabCard);
    EXPECT_EQ(k.downloadDrawsOnStart, 2);
}

TEST(MainFormKeys, PrefetchsInitFirstStartRule)
{
    // Each row gives the starting file, the flag applyPrefetchsInit must return and the exact file
    // bytes expected afterwards.
    const struct {
        const char* name;
        QByteArray file;           // empty: no form-state file
        bool normColumns;          // shown afterwards
        const char* expectedFile;  // nullptr: the file is left as it was
    } cases[] = {
        {"first start, no file", {}, false, "[TFormMain]\r\nPrefetchsInit=1\r\nPrefetchsEnabled=0\r\n"},
        {"old file with prefetching on", "[TFormMain]\r\nPrefetchsEnabled=1\r\n", true,
         "[TFormMain]\r\nPrefetchsEnabled=1\r\nPrefetchsInit=1\r\n"},
        {"rule already ran, prefetching on", "[TFormMain]\r\nPrefetchsInit=1\r\nPrefetchsEnabled=1\r\n", true, nullptr},
        {"rule already ran, prefetching off", "[TFormMain]\r\nPrefetchsInit=1\r\n", false, nullptr},
    };
    // In all four rows the returned flag matches whether prefetching ends up enabled. The file
    // changes only where PrefetchsInit was not yet stored. A missing file gets both keys, with
    // prefetching off. An old file keeps PrefetchsEnabled=1 and only gains PrefetchsInit=1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString name = QStringLiteral("Zircon_5x69.frm");
        // The no-file row writes nothing, so the store points at a path that does not exist.
        if (!c.file.isEmpty())
            dir.write(name, c.file);
        IniStore store(dir.file(name));
        MainFormKeys keys = MainFormKeys::read(store);
        EXPECT_EQ(applyPrefetchsInit(store, keys), c.normColumns);
        // prefetchsInit is set in memory whether or not the rule had to write anything.
        EXPECT_TRUE(keys.prefetchsInit);
        // For rows with no expected text, the bytes must equal the starting ones, which shows the
        // file was not rewritten.
        EXPECT_EQ(dir.read(name), c.expectedFile ? QByteArray(c.expectedFile) : c.file);
    }
}

}  // namespace
}  // namespace zircon
