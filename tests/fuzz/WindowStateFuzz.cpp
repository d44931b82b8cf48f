// The form-state file ("Zircon_5x69.frm") as the windows read it back: every
// size, length and mode is brought into its range, a window is never placed
// outside the coordinates the window systems take, and what is stored again
// reads back the same.
#include <vector>

#include "core/Error.h"
#include "core/MainFormKeys.h"
#include "core/WindowState.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

namespace {

// Both coordinates must lie in kMinWindowCoord..kMaxWindowCoord, ends included.
void checkPoint(const PlacementPoint& p)
{
    FUZZ_CHECK(p.x >= kMinWindowCoord && p.x <= kMaxWindowCoord);
    FUZZ_CHECK(p.y >= kMinWindowCoord && p.y <= kMaxWindowCoord);
}

void checkMainFormKeys(const IniFile& ini)
{
    // load has to bring every fuzzed value into range: pane sizes within 0..kMaxPaneSize, lengths
    // at least 1, drawsExclude not negative, and each mode within 0..its maximum.
    MainFormKeys keys;
    keys.load(ini);
    for (int size : {keys.leftPanelWidth, keys.drawsStatHeight, keys.filtersHeight, keys.weekHeight,
                     keys.layoutCompareHeight, keys.scriptLibraryHeight})
        FUZZ_CHECK(size >= 0 && size <= mainform::kMaxPaneSize);
    for (int length : {keys.drawsStatLen, keys.drawsGraphLen, keys.layoutLen, keys.weekLen})
        FUZZ_CHECK(length >= 1);
    for (int length : keys.layoutCompareLen)
        FUZZ_CHECK(length >= 1);
    FUZZ_CHECK(keys.drawsExclude >= 0);
    FUZZ_CHECK(keys.weekChartMode >= 0 && keys.weekChartMode <= mainform::kMaxWeekChartMode);
    FUZZ_CHECK(keys.downloadDrawsOnStart >= 0 && keys.downloadDrawsOnStart <= mainform::kMaxDownloadMode);
    FUZZ_CHECK(keys.ratingsEffMode >= 0 && keys.ratingsEffMode <= mainform::kMaxRatingsEffMode);
    FUZZ_CHECK(keys.scriptLibraryFilter >= 0 && keys.scriptLibraryFilter <= mainform::kMaxScriptLibraryFilter);
    FUZZ_CHECK(keys.language >= 0 && keys.language <= mainform::kMaxLanguage);

    // The keys stored at shutdown read back as they were.
    IniFile stored = ini;
    // The shutdown keys are stored over a copy of the input, so keys they don't write keep their
    // fuzzed values; the reread must still equal the loaded values in every size and length
    // compared below.
    keys.storeShutdownKeys(stored);
    MainFormKeys reread;
    reread.load(stored);
    FUZZ_CHECK(reread.leftPanelWidth == keys.leftPanelWidth && reread.drawsExclude == keys.drawsExclude);
    FUZZ_CHECK(reread.drawsStatLen == keys.drawsStatLen && reread.drawsStatHeight == keys.drawsStatHeight);
    FUZZ_CHECK(reread.drawsGraphLen == keys.drawsGraphLen && reread.filtersHeight == keys.filtersHeight);
    FUZZ_CHECK(reread.layoutLen == keys.layoutLen && reread.layoutCompareLen == keys.layoutCompareLen);
    FUZZ_CHECK(reread.weekLen == keys.weekLen && reread.weekHeight == keys.weekHeight);
    FUZZ_CHECK(reread.layoutCompareHeight == keys.layoutCompareHeight);
    FUZZ_CHECK(reread.scriptLibraryHeight == keys.scriptLibraryHeight);
}

void checkPlacement(const IniFile& ini, bool resizable)
{
    // A fixed 1920 by 1080 screen whose visible area is 40 pixels shorter; the bounds equal the
    // current rect, so a non-resizable window can be checked to keep that size.
    PlacementContext context;
    context.current.normRect = {100, 100, 900, 700};
    context.bounds = {100, 100, 900, 700};
    context.screenWidth = 1920;
    context.screenHeight = 1080;
    context.visibleArea = {0, 0, 1920, 1040};
    context.visible = true;
    context.isMainWindow = true;
    context.resizable = resizable;
    const PlacementDecision d = restorePlacement(ini, kMainFormSection, context, true, true);
    // The minimized and maximized positions are checked whether or not the placement is applied.
    checkPoint(d.placement.minPos);
    checkPoint(d.placement.maxPos);
    // Only an applied placement's normal rect is checked: its left lies before its right, left and
    // top are not below the minimum coordinate, and a non-resizable window keeps the size of the
    // bounds.
    if (d.applyPlacement) {
        const PlacementRect& r = d.placement.normRect;
        FUZZ_CHECK(r.left < r.right);
        FUZZ_CHECK(r.left >= kMinWindowCoord && r.top >= kMinWindowCoord);
        if (!resizable)
            FUZZ_CHECK(r.width() == context.bounds.width() && r.height() == context.bounds.height());
    }
}

void checkListState(const IniFile& ini)
{
    // Four current columns; the restored state must hold exactly four widths, whatever count the
    // file gives.
    ListState current;
    current.columnWidths = {60, 120, 80, 200};
    ListState state;
    // Any Error thrown by the restore ends this check with nothing more asserted.
    try {
        state = restoreListState(ini, kMainFormSection, u"lvDraws", current, true, true);
    } catch (const Error&) {
        return;  // a sort column outside the list is refused with its message
    }
    FUZZ_CHECK(state.columnWidths.size() == current.columnWidths.size());
    for (int width : state.columnWidths)
        FUZZ_CHECK(width >= 0 && width <= kMaxColumnWidth);
    // The sort column is -1 or the index of one of the four columns, and the direction only 0 or
    // 1.
    FUZZ_CHECK(state.sortColumn >= -1 && state.sortColumn < static_cast<int>(current.columnWidths.size()));
    FUZZ_CHECK(state.sortDirection == 0 || state.sortDirection == 1);

    // Saving into an empty ini and restoring with the same current widths must give an equal
    // state, so save has to write every field restore reads.
    IniFile stored;
    saveListState(stored, kMainFormSection, u"lvDraws", state, true, true);
    FUZZ_CHECK(restoreListState(stored, kMainFormSection, u"lvDraws", current, true, true) == state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile ini = IniFile::parse(fuzz::bytesOf(data, size));
    checkMainFormKeys(ini);
    // The same parsed ini goes through every check; placement is tried both resizable and not.
    checkPlacement(ini, true);
    checkPlacement(ini, false);
    checkListState(ini);
    return 0;
}
