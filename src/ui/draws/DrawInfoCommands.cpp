/*
 * Registers the two details actions and opens TFormInfo for a draw row or a combination row. Both
 * are enabled only while their list has a selection and use the first selected row. The
 * sorted-draws callback, when given, decides whether numbers are shown in ascending order.
 */
#include "ui/draws/DrawInfoCommands.h"

#include "core/Tr.h"
#include "shell/Workspace.h"
#include "ui/combs/CombsTab.h"
#include "ui/draws/DrawsTab.h"
#include "ui/draws/TFormInfo.h"
#include "ui/main/ActionSet.h"
#include "ui/widgets/DialogRunner.h"

namespace zircon {

DrawInfoCommands::DrawInfoCommands(Workspace& workspace, DrawsTab& draws, CombsTab& combs,
                                   std::function<bool()> sortedDraws, QWidget* dialogParent)
    : m_ws(workspace), m_draws(draws), m_combs(combs), m_sorted(std::move(sortedDraws)), m_parent(dialogParent)
{
}

void DrawInfoCommands::addTo(ActionSet& actions)
{
    actions.add({"DrawsInfo", ZT("Сведения о тираже"), ZT("Просмотр подробных сведений о тираже"), QKeySequence(),
                 [this] { return m_draws.firstSelectedRow() >= 0; }, [this] { showDraw(m_draws.firstSelectedRow()); },
                 {}});
    actions.add({"CombsInfo", ZT("Сведения о комбинации"), ZT("Просмотр подробных сведений о комбинации"),
                 QKeySequence(), [this] { return m_combs.firstSelectedRow() >= 0; },
                 [this] { showComb(m_combs.firstSelectedRow()); }, {}});
}

void DrawInfoCommands::showDraw(int row)
{
    const DrawArchive& archive = m_ws.archive();
    if (!archive.rowValid(row))
        return;
    // The view row is mapped to the archive index; an empty `m_sorted` counts as unsorted.
    TFormInfo dialog(m_ws, drawInfoForDraw(archive.draws(), archive.rowToIndex(row), m_sorted && m_sorted()), m_parent);
    runDialog(dialog);
}

void DrawInfoCommands::showComb(int row)
{
    const CombList& list = m_ws.combs().list();
    // Negative rows and rows past the list's end open nothing.
    if (row < 0 || static_cast<size_t>(row) >= list.count())
        return;
    // The combination stands for the draw after the current one.
    TFormInfo dialog(m_ws,
                     drawInfoForComb(list[static_cast<size_t>(row)], m_ws.archive().count(),
                                     m_ws.archive().drawsOffset(), m_sorted && m_sorted()),
                     m_parent);
    runDialog(dialog);
}

}  // namespace zircon
