/*
 * Checks how a window's placement and a list's state are restored from the form-state file and
 * saved back to it. restorePlacement turns a section into a PlacementDecision for a given
 * PlacementContext, which carries the screen size, pixels per inch, current rectangle, visible
 * desktop area and kind of window. It picks a resolution-specific key over the general one and
 * fits the rectangle to the desktop. savePlacement and placementToSave produce the keys it reads.
 * The list and grid functions do the same for sort order, flags and column widths, and
 * firstPlacement picks a rectangle when nothing is stored.
 */
#include "core/WindowState.h"

#include "core/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace zircon {
namespace {

const QString kSection = QStringLiteral("TFormMain");

// A shown, resizable child window at 10,20 sized 300 x 200 on a 1280 x 1024 screen at 96 pixels per inch.
PlacementContext plainContext()
{
    PlacementContext c;
    // Rectangles are left, top, right, bottom, so this one is 300 wide and 200 high; cases that
    // store only part of a placement expect these values back.
    c.current.normRect = {10, 20, 310, 220};
    c.bounds = {10, 20, 310, 220};
    c.screenWidth = 1280;
    c.screenHeight = 1024;
    c.pixelsPerInch = 96;
    c.visible = true;
    return c;
}

TEST(WindowState, EdgeCases)
{
    // Each case gives a file text, a change to the plain context, and a check on the decision that
    // comes back.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(PlacementContext&)> adjust;
        std::function<void(const PlacementDecision&)> check;
    };
    const Case cases[] = {
        {"written at 1920x1080, read at 1280x1024: the general key",
         "[TFormMain]\r\nShowCmd=1\r\nPixelsPerInch=96\r\nNormPos_1920x1080=10,10,500,500\r\nNormPos=100,50,900,650\r\n",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // The screen is 1280 x 1024, so the key suffixed 1920x1080 does not apply and the
             // general NormPos is used.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{100, 50, 900, 650}));
         }},
        {"the key of the current resolution comes first",
         "[TFormMain]\r\nPixelsPerInch=96\r\nNormPos_1920x1080=10,10,500,500\r\nNormPos=100,50,900,650\r\n",
         [](PlacementContext& c) {
             c.screenWidth = 1920;
             c.screenHeight = 1080;
         },
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // Once the screen size matches the suffix, that key wins over the general one.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{10, 10, 500, 500}));
         }},
        {"120 ppi file at 96 ppi: position ignored, maximised kept",
         "[TFormMain]\r\nShowCmd=3\r\nPixelsPerInch=120\r\nNormPos=100,50,900,650\r\nMinMaxPos=-1,-1,0,0\r\n",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) {
             // The file was written at 120 pixels per inch and the context uses 96, so the stored
             // rectangle is not used, but ShowCmd 3 still sets the state.
             EXPECT_FALSE(d.applyPlacement);
             EXPECT_TRUE(d.applyState);
             EXPECT_EQ(d.state, WindowShowState::Maximized);
         }},
        {"fixed-size dialog keeps its size and moves",
         "[TFormMain]\r\nPixelsPerInch=96\r\nNormPos=400,300,1000,800\r\n",
         [](PlacementContext& c) { c.resizable = false; },
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // The size stays the current 300 x 200 and only the corner moves: 400 + 300 = 700 and
             // 300 + 200 = 500.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{400, 300, 700, 500}));
         }},
        {"ShowCmd 2 for the main window minimises the application",
         "[TFormMain]\r\nShowCmd=2\r\nPixelsPerInch=96\r\nNormPos=100,50,900,650\r\n",
         [](PlacementContext& c) { c.isMainWindow = true; },
         [](const PlacementDecision& d) {
             // For the main window, ShowCmd 2 minimises the application instead; the window itself
             // stays normal and asks for no repaint.
             EXPECT_TRUE(d.minimiseApplication);
             EXPECT_EQ(d.state, WindowShowState::Normal);
             EXPECT_FALSE(d.repaint);
             EXPECT_TRUE(d.applyPlacement);
         }},
        {"ShowCmd 6 for a child window minimises the window",
         "[TFormMain]\r\nShowCmd=6\r\n",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) {
             EXPECT_FALSE(d.minimiseApplication);
             EXPECT_EQ(d.state, WindowShowState::Minimized);
             // No pixels per inch or position is stored here; the state is applied on its own and
             // asks for a repaint.
             EXPECT_TRUE(d.repaint);
         }},
        {"no stored keys: nothing placed, default state normal", "",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) {
             EXPECT_FALSE(d.applyPlacement);
             EXPECT_TRUE(d.applyState);
             // With an empty file the state is still applied, and it comes out normal for this
             // child window.
             EXPECT_EQ(d.state, WindowShowState::Normal);
         }},
        {"main window at the system's default position starts maximised", "[TFormMain]\r\nShowCmd=0\r\n",
         [](PlacementContext& c) {
             // ShowCmd 0 falls back to the default state, as the mapping test shows. For a main
             // window at the system's default position that default is maximised.
             c.isMainWindow = true;
             c.systemDefaultPosition = true;
         },
         [](const PlacementDecision& d) { EXPECT_EQ(d.state, WindowShowState::Maximized); }},
        {"a stored normal state overrides the maximised default", "[TFormMain]\r\nShowCmd=9\r\n",
         [](PlacementContext& c) {
             c.isMainWindow = true;
             c.mdiFrame = true;
         },
         [](const PlacementDecision& d) {
             // ShowCmd 9 maps to normal. With mdiFrame set on the main window, the state is only
             // recorded, not applied.
             EXPECT_EQ(d.state, WindowShowState::Normal);
             EXPECT_TRUE(d.stateRecordedOnly);
         }},
        {"a hidden window stays hidden",
         "[TFormMain]\r\nFlags=1\r\nPixelsPerInch=96\r\nMinMaxPos=5,6,7,8\r\n",
         [](PlacementContext& c) { c.visible = false; },
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // The context is not visible, so the placement keeps the window hidden while taking
             // the stored flags and the minimised and maximised positions.
             EXPECT_EQ(d.placement.showCmd, kShowCmdHide);
             EXPECT_EQ(d.placement.flags, 1);
             EXPECT_EQ(d.placement.minPos, (PlacementPoint{5, 6}));
             EXPECT_EQ(d.placement.maxPos, (PlacementPoint{7, 8}));
             // Only the positions were stored: the rectangle stays the current one.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{10, 20, 310, 220}));
         }},
        {"missing numbers take the current values", "[TFormMain]\r\nNormPos=50,x\r\n",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // NormPos=50,x yields only a left edge; top, right and bottom come from the current
             // rectangle.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{50, 20, 310, 220}));
         }},
        {"an empty rectangle is not applied", "[TFormMain]\r\nNormPos=500,0,400,300\r\n",
         [](PlacementContext&) {}, [](const PlacementDecision& d) { EXPECT_FALSE(d.applyPlacement); }},
        {"a self-centring window is switched to its designed position", "[TFormMain]\r\nNormPos=1,2,3,4\r\n",
         [](PlacementContext& c) { c.centred = true; },
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             EXPECT_TRUE(d.switchToDesignedPosition);
         }},
        {"a rectangle wholly off the desktop is brought back", "[TFormMain]\r\nNormPos=3000,-900,3400,-600\r\n",
         [](PlacementContext& c) { c.visibleArea = {0, 0, 1280, 1024}; },
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // The 400 x 300 rectangle lies wholly outside the visible area, so it is moved in
             // with its size kept. The right edge at 1280 gives a left edge of 880, and the top at
             // 0 gives a bottom of 300.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{880, 0, 1280, 300}));
         }},
        {"a partly visible rectangle is left where the user put it", "[TFormMain]\r\nNormPos=1200,-10,1500,290\r\n",
         [](PlacementContext& c) { c.visibleArea = {0, 0, 1280, 1024}; },
         [](const PlacementDecision& d) { EXPECT_EQ(d.placement.normRect, (PlacementRect{1200, -10, 1500, 290})); }},
        {"absurd coordinates are clamped", "[TFormMain]\r\nNormPos=-99999999,0,99999999,100\r\n",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) {
             // This case sets no visible area, so only the coordinate limits are applied.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{kMinWindowCoord, 0, kMaxWindowCoord, 100}));
         }},
        {"the largest rectangle a file can hold gets at most the desktop, on it",
         "[TFormMain]\r\nNormPos=-2147483648,-2147483648,2147483647,2147483647\r\n",
         [](PlacementContext& c) { c.visibleArea = {0, 0, 1280, 1024}; },
         [](const PlacementDecision& d) {
             EXPECT_TRUE(d.applyPlacement);
             // The rectangle is cut to the desktop's size and put on it, giving the whole desktop.
             // In the next cases, 30000 x 20000 at 100,50 is cut to 1920 x 1080 with its corner
             // kept, giving 2020,1130. A 3200-wide desktop starting at -1920 keeps that offset.
             EXPECT_EQ(d.placement.normRect, (PlacementRect{0, 0, 1280, 1024}));
         }},
        {"a size beyond the desktop is cut, the corner kept", "[TFormMain]\r\nNormPos=100,50,30100,20050\r\n",
         [](PlacementContext& c) { c.visibleArea = {0, 0, 1920, 1080}; },
         [](const PlacementDecision& d) { EXPECT_EQ(d.placement.normRect, (PlacementRect{100, 50, 2020, 1130})); }},
        {"a second screen's desktop keeps its offset", "[TFormMain]\r\nNormPos=-5000,-5000,60000,60000\r\n",
         [](PlacementContext& c) { c.visibleArea = {-1920, 0, 1280, 1024}; },
         [](const PlacementDecision& d) { EXPECT_EQ(d.placement.normRect, (PlacementRect{-1920, 0, 1280, 1024})); }},
        {"an inside-out rectangle is ignored", "[TFormMain]\r\nNormPos=500,500,100,100\r\n",
         [](PlacementContext& c) { c.visibleArea = {0, 0, 1280, 1024}; },
         [](const PlacementDecision& d) { EXPECT_FALSE(d.applyPlacement); }},
        {"a rectangle without height is ignored", "[TFormMain]\r\nNormPos=10,10,500,10\r\n",
         [](PlacementContext&) {},
         [](const PlacementDecision& d) { EXPECT_FALSE(d.applyPlacement); }},
    };
    // Each case starts from a fresh plain context before its adjust runs, so no change carries
    // into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementContext context = plainContext();
        c.adjust(context);
        const IniFile ini = IniFile::parse(c.file);
        // Both flags are true, so the show state and the position are both restored.
        c.check(restorePlacement(ini, kSection, context, true, true));
    }
}

TEST(WindowState, RestoreFlagsSelectWhatIsRestored)
{
    const IniFile ini = IniFile::parse("[TFormMain]\r\nShowCmd=3\r\nPixelsPerInch=96\r\nNormPos=100,50,900,650\r\n");
    const PlacementContext c = plainContext();

    // The third argument asks for the state and the fourth for the position; with both off,
    // nothing is applied.
    const PlacementDecision none = restorePlacement(ini, kSection, c, false, false);
    EXPECT_FALSE(none.applyPlacement || none.applyState || none.minimiseApplication || none.repaint);

    const PlacementDecision stateOnly = restorePlacement(ini, kSection, c, true, false);
    EXPECT_FALSE(stateOnly.applyPlacement);
    // State-only restoring still reports Maximized from ShowCmd 3 and leaves the rectangle alone.
    EXPECT_EQ(stateOnly.state, WindowShowState::Maximized);

    const PlacementDecision positionOnly = restorePlacement(ini, kSection, c, false, true);
    EXPECT_TRUE(positionOnly.applyPlacement);
    EXPECT_FALSE(positionOnly.applyState);
}

TEST(WindowState, ShowCommandsMapToStates)
{
    // 1, 5 and 9 map to normal and 2, 6 and 7 to minimised. Every other value here, negative and
    // out-of-range ones included, yields Maximized, the default passed in.
    const struct {
        int cmd;
        WindowShowState state;
    } cases[] = {
        {1, WindowShowState::Normal},    {5, WindowShowState::Normal},    {9, WindowShowState::Normal},
        {2, WindowShowState::Minimized}, {6, WindowShowState::Minimized}, {7, WindowShowState::Minimized},
        {3, WindowShowState::Maximized}, {0, WindowShowState::Maximized}, {4, WindowShowState::Maximized},
        {8, WindowShowState::Maximized}, {10, WindowShowState::Maximized}, {-1, WindowShowState::Maximized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        // Maximised as the default shows which commands fall back to it.
        EXPECT_EQ(showStateOf(c.cmd, WindowShowState::Maximized), c.state);
    }
}

TEST(WindowState, SaveWritesTheSevenKeysInOrder)
{
    IniFile ini;
    WindowPlacement p;
    p.flags = 0;
    p.showCmd = 3;
    p.pixelsPerInch = 120;
    p.minPos = {-1, -1};
    p.maxPos = {-8, -8};
    p.normRect = {100, 50, 900, 650};
    // The screen size given here becomes the suffix of the second MinMaxPos and NormPos keys.
    // MinMaxPos lists the minimised point before the maximised one.
    savePlacement(ini, u"TFormRepeats", p, 1920, 1080);
    EXPECT_EQ(ini.toText(), QStringLiteral("[TFormRepeats]\r\nFlags=0\r\nShowCmd=3\r\nPixelsPerInch=120\r\n"
                                           "MinMaxPos=-1,-1,-8,-8\r\nMinMaxPos_1920x1080=-1,-1,-8,-8\r\n"
                                           "NormPos=100,50,900,650\r\nNormPos_1920x1080=100,50,900,650\r\n"));
}

TEST(WindowState, PlacementToSaveMarksMinimisedWindows)
{
    WindowPlacement p;
    p.showCmd = 1;
    p.flags = 2;
    // With the first flag set, the show command becomes minimised and the flags stay 2. With the
    // second flag set, the flags gain 1 (2 becomes 3) and the show command is kept. With neither
    // set, the placement comes back unchanged.
    EXPECT_EQ(placementToSave(p, true, false).showCmd, kShowCmdMinimized);
    EXPECT_EQ(placementToSave(p, true, false).flags, 2);
    EXPECT_EQ(placementToSave(p, false, true).flags, 3);
    EXPECT_EQ(placementToSave(p, false, true).showCmd, 1);
    EXPECT_EQ(placementToSave(p, false, false), p);
}

TEST(WindowState, PlacementRoundTrip)
{
    WindowPlacement saved;
    saved.flags = 1;
    saved.showCmd = 3;
    saved.pixelsPerInch = 96;
    saved.minPos = {3, 4};
    saved.maxPos = {-4, -4};
    saved.normRect = {-200, 30, 600, 530};
    IniFile ini;
    savePlacement(ini, u"TFormGraph", saved, 1280, 1024);

    PlacementContext c = plainContext();
    // The section is asked for in lower case and still found, and the negative left edge comes
    // back unchanged.
    const PlacementDecision d = restorePlacement(IniFile::parse(ini.serialize()), u"tformgraph", c, true, true);
    ASSERT_TRUE(d.applyPlacement);
    EXPECT_EQ(d.placement.flags, saved.flags);
    EXPECT_EQ(d.placement.minPos, saved.minPos);
    EXPECT_EQ(d.placement.maxPos, saved.maxPos);
    EXPECT_EQ(d.placement.normRect, saved.normRect);
    // ShowCmd 3 comes back as the maximised state.
    EXPECT_EQ(d.state, WindowShowState::Maximized);
}

// Four columns, so the sort column may be -1 to 3.
ListState fourColumns()
{
    ListState s;
    s.columnWidths = {60, 80, 100, 120};
    return s;
}

TEST(WindowState, SortTypeSelectsColumnAndDirection)
{
    // SortType holds the column and the direction separated by a comma; spaces around them are
    // allowed.
    const struct {
        const char* sortType;
        int column;
        int direction;
    } cases[] = {
        {"2,1", 2, 1},   {" 2 , 1 ", 2, 1}, {"0,0", 0, 0}, {"-1,0", -1, 0}, {"3", 3, 0},
        {",1", 1, 1},    {"x,y", 1, 0},     {"", 1, 0},    {"2,5", 2, 0},   {"1,-1", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sortType);
        IniFile ini;
        ini.writeString(kSection, u"lvDraws.SortType", QString::fromLatin1(c.sortType));
        ListState current = fourColumns();
        // Starting from sort column 1 shows which texts keep the current column.
        current.sortColumn = 1;  // what the list shows now
        const ListState s = restoreListState(ini, kSection, u"lvDraws", current, false, true);
        // A missing or non-numeric column (",1", "x,y", "") keeps the current 1. A lone number
        // sets the column with direction 0. A direction other than 0 or 1, such as 5 or -1,
        // becomes 0.
        EXPECT_EQ(s.sortColumn, c.column);
        EXPECT_EQ(s.sortDirection, c.direction);
    }
}

TEST(WindowState, SortColumnOutsideTheListFails)
{
    // 4 equals the column count, and -2 is below -1, so each throws an Error.
    for (const char* bad : {"4,0", "-2,1", "100,0"}) {
        SCOPED_TRACE(bad);
        IniFile ini;
        ini.writeString(kSection, u"lvDraws.SortType", QString::fromLatin1(bad));
        try {
            restoreListState(ini, kSection, u"lvDraws", fourColumns(), false, true);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The message names the column exactly as written, the text before the comma.
            const QString column = QString::fromLatin1(bad).section(u',', 0, 0);
            EXPECT_EQ(e.text(), QStringLiteral("Некорректное занчение номера столбца сортировки (") + column + u')');
        }
    }
    // A list that is not sortable never reads the key.
    IniFile ini;
    ini.writeString(kSection, u"lvDraws.SortType", QStringLiteral("9,0"));
    // The last argument is the sortable flag; with it false, the out-of-range 9 is never checked.
    EXPECT_NO_THROW(restoreListState(ini, kSection, u"lvDraws", fourColumns(), false, false));
}

TEST(WindowState, ListStateRoundTrips)
{
    ListState saved;
    saved.sortColumn = 2;
    saved.sortDirection = 1;
    saved.columnWidths = {45, 0, 133, 80};
    saved.gridLines = true;
    saved.multiSelect = true;

    // Each row writes the grid-line and multi-select flags, the sort key, or neither, together
    // with the exact text saveListState must produce.
    const struct {
        bool withFlags;
        bool sortable;
        const char* text;
    } cases[] = {
        {true, true,
         "[TFormMain]\r\nlvFields.GridLines=1\r\nlvFields.MultiSelect=1\r\nlvFields.SortType=2,1\r\n"
         "lvFields.Column0=45\r\nlvFields.Column1=0\r\nlvFields.Column2=133\r\nlvFields.Column3=80\r\n"},
        {false, true,
         "[TFormMain]\r\nlvFields.SortType=2,1\r\n"
         "lvFields.Column0=45\r\nlvFields.Column1=0\r\nlvFields.Column2=133\r\nlvFields.Column3=80\r\n"},
        {false, false,
         "[TFormMain]\r\n"
         "lvFields.Column0=45\r\nlvFields.Column1=0\r\nlvFields.Column2=133\r\nlvFields.Column3=80\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        // Keys come in a fixed order: the flags, then SortType, then one Column key per width. A
        // width of 0 is written like any other.
        saveListState(ini, kSection, u"lvFields", saved, c.withFlags, c.sortable);
        EXPECT_EQ(ini.serialize(), QByteArray(c.text));

        ListState current;  // a fresh list of four columns
        current.columnWidths = {10, 10, 10, 10};
        const ListState back =
            restoreListState(IniFile::parse(ini.serialize()), kSection, u"lvFields", current, c.withFlags, c.sortable);
        EXPECT_EQ(back.columnWidths, saved.columnWidths);
        // Without flags in the file, the restored flags stay as they were in the fresh list.
        EXPECT_EQ(back.gridLines, c.withFlags);
        EXPECT_EQ(back.multiSelect, c.withFlags);
        // A list that is not sortable keeps the fresh list's sort values, which this test expects
        // to be -1 and 0.
        EXPECT_EQ(back.sortColumn, c.sortable ? 2 : -1);
        EXPECT_EQ(back.sortDirection, c.sortable ? 1 : 0);
    }
}

TEST(WindowState, MissingColumnKeysKeepCurrentWidths)
{
    const IniFile ini = IniFile::parse("[TFormMain]\r\nsgStakes.Column0=70\r\nsgStakes.Column2=bad\r\n"
                                       "sgStakes.Column3=-40\r\nsgStakes.Column4=99999\r\nsgStakes.Column9=5\r\n");
    // Column0 is read. Column1 is missing and Column2 is not a number, so they keep 12 and 13. -40
    // is raised to 0 and 99999 lowered to kMaxColumnWidth. Column9 lies beyond the five columns
    // and is ignored.
    const std::vector<int> widths = restoreGridColumns(ini, kSection, u"sgStakes", {11, 12, 13, 14, 15});
    EXPECT_EQ(widths, (std::vector<int>{70, 12, 13, 0, kMaxColumnWidth}));

    IniFile out;
    // Saving writes one numbered key per width, starting at Column0.
    saveGridColumns(out, kSection, u"sgStakes", {30, 40});
    EXPECT_EQ(out.toText(), QStringLiteral("[TFormMain]\r\nsgStakes.Column0=30\r\nsgStakes.Column1=40\r\n"));
}

TEST(WindowState, FirstPlacementFitsAnyDesktop)
{
    struct Case {
        const char* what;
        PlacementRect area;
        PlacementRect expected;
    };
    const Case cases[] = {
        {"a large screen: the size asked for, centred", {0, 0, 1920, 1080}, {460, 190, 1460, 890}},
        {"a small or scaled screen: nine tenths of it", {0, 0, 800, 600}, {40, 30, 760, 570}},
        {"a screen beside another", {1920, 0, 3200, 1024}, {2060, 162, 3060, 862}},
        {"no desktop known", {}, {0, 0, 1000, 700}},
    };
    for (const Case& c : cases) {
        // On 1920 x 1080, 1000 x 700 is centred: (1920 - 1000) / 2 = 460 and (1080 - 700) / 2 =
        // 190. On 800 x 600 both sides are too large, so it becomes 720 x 540 at 40,30. On a
        // desktop starting at x 1920, centring adds that offset: 1920 + 140 = 2060. With no
        // desktop known, it sits at the origin.
        const PlacementRect r = firstPlacement(1000, 700, c.area);
        EXPECT_EQ(r, c.expected) << c.what;
        // The fit check is skipped for the empty area, where there is nothing to fit in.
        if (!c.area.isEmpty()) {
            EXPECT_LE(r.width(), c.area.width()) << c.what;
            EXPECT_LE(r.height(), c.area.height()) << c.what;
        }
    }
}

}  // namespace
}  // namespace zircon
