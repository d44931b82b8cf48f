/*
 * Turns window placements and list layouts into keys of the form-state file and back, and makes
 * the restore decisions without touching any widget. savePlacement writes each position twice,
 * under the general key and under a key carrying the screen size, and restorePlacement reads the
 * screen-size key first and falls back to the general one. restorePlacement starts from the
 * window's current placement, overlays what the file holds, then checks the result against the
 * pixel density, the frame and the desktop before saying what to apply. List and grid state use
 * keys built from the list's name, and a column's width is read only for columns the list has now.
 */
#include "core/WindowState.h"

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

#include <QStringList>

#include <algorithm>

namespace zircon {
namespace {

// Key names shared by savePlacement and restorePlacement; the two position keys also get a
// per-resolution form through perResolution.
const QString kFlags = QStringLiteral("Flags");
const QString kShowCmd = QStringLiteral("ShowCmd");
const QString kPixelsPerInch = QStringLiteral("PixelsPerInch");
const QString kMinMaxPos = QStringLiteral("MinMaxPos");
const QString kNormPos = QStringLiteral("NormPos");

// For example ("NormPos", 1920, 1080) gives "NormPos_1920x1080".
QString perResolution(const QString& key, int width, int height)
{
    return QStringLiteral("%1_%2x%3").arg(key).arg(width).arg(height);
}

// Comma-joined, the form that wordInt reads back after a split at commas.
QString fourInts(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

int clampCoord(int v)
{
    return std::clamp(v, kMinWindowCoord, kMaxWindowCoord);
}

// The i-th comma-separated number of a stored value, or `def`.
int wordInt(const QStringList& words, int i, int def)
{
    // A stored value with fewer words, such as "10,20" where four are read, gives `def` for the
    // missing ones, and so does a word that does not parse.
    if (i >= words.size())
        return def;
    return IniFile::parseInt(words[i]).value_or(def);
}

// The per-resolution key when it holds something, else the general one.
QString positionValue(const IniFile& ini, QStringView section, const QString& key, int width, int height)
{
    // The general key holds the last position saved at any screen size, so a screen size never
    // seen before still gets a position.
    QString v = ini.readString(section, perResolution(key, width, height)).trimmed();
    if (v.isEmpty())
        v = ini.readString(section, key).trimmed();
    return v;
}

// For example ("Main", "SortType") gives "Main.SortType".
QString listKey(QStringView list, QStringView suffix)
{
    return list.toString() + u'.' + suffix.toString();
}

// For example ("Grid", 2) gives "Grid.Column2".
QString columnKey(QStringView list, int i)
{
    return list.toString() + QStringLiteral(".Column") + QString::number(i);
}

// Moves a rectangle that lies wholly outside the area back into it, keeping
// its size; a rectangle larger than the area goes to the area's top-left.
PlacementRect keepVisible(PlacementRect r, const PlacementRect& area)
{
    // An empty area means the desktop is not checked, as PlacementContext::visibleArea says.
    if (area.isEmpty())
        return r;
    // The comparisons are strict because right and bottom lie outside the rectangle, so a
    // rectangle that only touches an edge of the area counts as outside.
    const bool intersects = r.left < area.right && r.right > area.left && r.top < area.bottom && r.bottom > area.top;
    if (intersects)
        return r;
    const int w = r.width();
    const int h = r.height();
    // With area 0,0,1000,800 and r = 1200,100,1500,400 (width 300), left = clamp(1200, 0, 700) =
    // 700 and top stays 100, giving 700,100,1000,400; std::max keeps the upper bound at or above
    // area.left when the rectangle is wider than the area.
    const int left = std::clamp(r.left, area.left, std::max(area.left, area.right - w));
    const int top = std::clamp(r.top, area.top, std::max(area.top, area.bottom - h));
    return PlacementRect{left, top, left + w, top + h};
}

}  // namespace

WindowShowState showStateOf(int showCmd, WindowShowState def)
{
    // 0 (kShowCmdHide) is not mapped, so a missing ShowCmd, which restorePlacement reads with that
    // default, gives `def`.
    switch (showCmd) {
    case 1:
    case 5:
    case 9:
        return WindowShowState::Normal;
    case 2:
    case 6:
    case 7:
        return WindowShowState::Minimized;
    case 3:
        return WindowShowState::Maximized;
    default:
        return def;
    }
}

WindowPlacement placementToSave(WindowPlacement placement, bool mainWindowOfMinimisedApp, bool minimisedChild)
{
    // The show command is overridden whatever the window itself reports.
    if (mainWindowOfMinimisedApp)
        placement.showCmd = kShowCmdMinimized;
    if (minimisedChild)
        placement.flags |= kPlacementFlagMinPosition;
    return placement;
}

void savePlacement(IniFile& ini, QStringView section, const WindowPlacement& p, int screenWidth, int screenHeight)
{
    // Each string is built once and written under both the general and the per-resolution key.
    const QString minMax = fourInts(p.minPos.x, p.minPos.y, p.maxPos.x, p.maxPos.y);
    const QString norm = fourInts(p.normRect.left, p.normRect.top, p.normRect.right, p.normRect.bottom);
    ini.writeInt(section, kFlags, p.flags);
    ini.writeInt(section, kShowCmd, p.showCmd);
    ini.writeInt(section, kPixelsPerInch, p.pixelsPerInch);
    ini.writeString(section, kMinMaxPos, minMax);
    ini.writeString(section, perResolution(kMinMaxPos, screenWidth, screenHeight), minMax);
    ini.writeString(section, kNormPos, norm);
    ini.writeString(section, perResolution(kNormPos, screenWidth, screenHeight), norm);
}

PlacementDecision restorePlacement(const IniFile& ini, QStringView section, const PlacementContext& c,
                                   bool restoreState, bool restorePosition)
{
    PlacementDecision d;
    // Every field of the decision stays false, including repaint.
    if (!restoreState && !restorePosition)
        return d;

    // Fields the file does not supply keep the values the window system reports now.
    d.placement = c.current;
    // Applying the placement must not show a window that is still hidden.
    if (!c.visible)
        d.placement.showCmd = kShowCmdHide;

    if (restorePosition) {
        bool found = false;
        // Flags are read even when no position key is found.
        d.placement.flags = ini.readInt(section, kFlags, c.current.flags);

        const QString minMax = positionValue(ini, section, kMinMaxPos, c.screenWidth, c.screenHeight);
        if (!minMax.isEmpty()) {
            found = true;
            const QStringList w = minMax.split(u',');
            // Missing minimised or maximised coordinates become 0.
            d.placement.minPos = {clampCoord(wordInt(w, 0, 0)), clampCoord(wordInt(w, 1, 0))};
            d.placement.maxPos = {clampCoord(wordInt(w, 2, 0)), clampCoord(wordInt(w, 3, 0))};
        }

        const QString norm = positionValue(ini, section, kNormPos, c.screenWidth, c.screenHeight);
        if (!norm.isEmpty()) {
            found = true;
            const QStringList w = norm.split(u',');
            // Missing words of the rectangle take the matching edge of the current bounds.
            d.placement.normRect = {clampCoord(wordInt(w, 0, c.bounds.left)), clampCoord(wordInt(w, 1, c.bounds.top)),
                                    clampCoord(wordInt(w, 2, c.bounds.right)),
                                    clampCoord(wordInt(w, 3, c.bounds.bottom))};
        } else {
            // With no stored rectangle the current bounds are used, and `found` can still be true
            // from MinMaxPos alone.
            d.placement.normRect = c.bounds;
        }

        // A position taken at another pixel density would put the window
        // somewhere unrelated; the state is still restored below.
        if (ini.readInt(section, kPixelsPerInch, c.pixelsPerInch) != c.pixelsPerInch)
            found = false;

        if (found) {
            PlacementRect& r = d.placement.normRect;
            if (!c.resizable)
                r = {r.left, r.top, r.left + c.bounds.width(), r.top + c.bounds.height()};
            // A stored size larger than the desktop is a damaged file or
            // another machine's: the window gets at most the desktop.
            if (!c.visibleArea.isEmpty()) {
                // With a stored rectangle 0,0,3000,900 and a desktop 1920 wide and 1040 high,
                // right becomes 1920 and bottom stays 900.
                r.right = r.left + std::min(r.width(), c.visibleArea.width());
                r.bottom = r.top + std::min(r.height(), c.visibleArea.height());
            }
            // An empty or inside-out rectangle is nonsense: the window keeps
            // where it is.
            if (!r.isEmpty()) {
                // The cut comes first, so the rectangle moved into the area also fits inside it.
                r = keepVisible(r, c.visibleArea);
                d.switchToDesignedPosition = c.centred;
                d.applyPlacement = true;
            }
        }
    }

    if (restoreState) {
        // A main window that is a multiple-document frame or sits at the system default position
        // is maximised when the file stores no recognised show command.
        const bool maximiseByDefault = c.isMainWindow && (c.mdiFrame || c.systemDefaultPosition);
        const WindowShowState def = maximiseByDefault ? WindowShowState::Maximized : WindowShowState::Normal;
        // A ShowCmd of 3 gives Maximized whatever the default is; a missing key falls through
        // showStateOf to `def`.
        WindowShowState state = showStateOf(ini.readInt(section, kShowCmd, kShowCmdHide), def);
        d.applyState = true;
        if (state == WindowShowState::Minimized && c.isMainWindow) {
            // The application goes to the task bar; restored, the window is normal.
            d.minimiseApplication = true;
            state = WindowShowState::Normal;
        } else {
            // Only when the window is not a main window stored minimised.
            d.stateRecordedOnly = c.mdiChild || c.mdiFrame;
        }
        d.state = state;
    }

    // No repaint while the application is minimised, or is about to be minimised by this decision.
    d.repaint = !(c.applicationMinimised || d.minimiseApplication);
    return d;
}

PlacementRect firstPlacement(int width, int height, const PlacementRect& area)
{
    if (area.isEmpty())
        return {0, 0, std::max(width, 1), std::max(height, 1)};
    // std::max(1, …) keeps the clamp range valid when nine tenths of a tiny area rounds down to 0.
    // With width 2000, height 500 and area 0,0,1920,1080, w = 1728 and h = 500, so left = 96 and
    // top = 290.
    const int w = std::clamp(width, 1, std::max(1, area.width() * 9 / 10));
    const int h = std::clamp(height, 1, std::max(1, area.height() * 9 / 10));
    const int left = area.left + (area.width() - w) / 2;
    const int top = area.top + (area.height() - h) / 2;
    return {left, top, left + w, top + h};
}

void saveListState(IniFile& ini, QStringView section, QStringView list, const ListState& state, bool withFlags,
                   bool sortable)
{
    if (withFlags) {
        ini.writeBool(section, listKey(list, u"GridLines"), state.gridLines);
        ini.writeBool(section, listKey(list, u"MultiSelect"), state.multiSelect);
    }
    if (sortable) {
        // For example column 2 descending is stored as "2,1".
        ini.writeString(section, listKey(list, u"SortType"),
                        QStringLiteral("%1,%2").arg(state.sortColumn).arg(state.sortDirection));
    }
    // Column widths are written whatever withFlags and sortable say.
    saveGridColumns(ini, section, list, state.columnWidths);
}

ListState restoreListState(const IniFile& ini, QStringView section, QStringView list, const ListState& current,
                           bool withFlags, bool sortable)
{
    ListState state = current;
    if (withFlags) {
        state.gridLines = ini.readBool(section, listKey(list, u"GridLines"), current.gridLines);
        state.multiSelect = ini.readBool(section, listKey(list, u"MultiSelect"), current.multiSelect);
    }
    if (sortable) {
        const QString sortType = ini.readString(section, listKey(list, u"SortType")).trimmed();
        if (!sortType.isEmpty()) {
            const QStringList words = sortType.split(u',');
            // A missing or unreadable word keeps the list's current column or direction.
            const int column = wordInt(words, 0, current.sortColumn);
            const int direction = wordInt(words, 1, current.sortDirection);
            const int columnCount = static_cast<int>(current.columnWidths.size());
            // With three columns the allowed range is -1 to 2, so a stored 3 throws; -1 means no
            // sort column.
            if (column < -1 || column > columnCount - 1)
                throw Error(fmt(tr(ZT("Некорректное занчение номера столбца сортировки (%d)")), column));
            state.sortColumn = column;
            // Only the two directions exist; anything else keeps the list's own.
            if (direction == 0 || direction == 1)
                state.sortDirection = direction;
        }
    }
    // Runs whether or not a sort type was stored.
    state.columnWidths = restoreGridColumns(ini, section, list, current.columnWidths);
    return state;
}

void saveGridColumns(IniFile& ini, QStringView section, QStringView grid, const std::vector<int>& widths)
{
    for (std::size_t i = 0; i < widths.size(); ++i)
        ini.writeInt(section, columnKey(grid, static_cast<int>(i)), widths[i]);
}

std::vector<int> restoreGridColumns(const IniFile& ini, QStringView section, QStringView grid,
                                    std::vector<int> current)
{
    // Only as many columns as `current` has are read, so stored widths for columns beyond them are
    // ignored.
    for (std::size_t i = 0; i < current.size(); ++i) {
        const QString key = columnKey(grid, static_cast<int>(i));
        // A key that exists is read with 0 and kMaxColumnWidth passed as bounds; a missing key
        // leaves the current width in place.
        if (ini.hasKey(section, key))
            current[i] = ini.readInt(section, key, current[i], 0, kMaxColumnWidth);
    }
    return current;
}

}  // namespace zircon
