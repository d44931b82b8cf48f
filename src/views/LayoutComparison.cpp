/*
 * Groups the counted numbers of a window by their count for the comparison lists.
 * LayoutComparisons keeps five such lists for five window lengths. It rebuilds them only when
 * forced, or when the archive size or the draws offset differs from the last build.
 */
#include "views/LayoutComparison.h"

#include "core/DrawArchive.h"
#include "core/Error.h"
#include "core/Tr.h"
#include "views/LayoutModel.h"

namespace zircon {

LayoutComparison buildLayoutComparison(const TDrawsArray& draws, int current, int length)
{
    LayoutComparison list;
    if (current < 0 || current >= static_cast<int>(draws.size()) || length < 1)
        return list;
    const int first = current - length + 1 < 0 ? 0 : current - length + 1;
    list.caption = QStringLiteral("%1 - %2")
                       .arg(draws[static_cast<size_t>(first)].number)
                       .arg(draws[static_cast<size_t>(current)].number);
    for (const LayoutEntry& e : countLayoutNumbers(draws, current, length)) {
        LayoutComparisonRow* row = nullptr;
        // A row is added only when no row has the count, so at most one matches. Example: entries
        // 7 x3, 12 x1, 20 x3 give rows 3 "7, 20" and 1 "12".
        for (LayoutComparisonRow& r : list.rows)
            if (r.count == e.count)
                row = &r;
        if (row)
            row->numbers += QStringLiteral(", ") + QString::number(e.number);
        else
            list.rows.push_back({e.count, QString::number(e.number)});
    }
    return list;
}

bool LayoutComparisons::upToDate(const DrawArchive& archive) const
{
    return archive.count() == m_archiveSize && archive.drawsOffset() == m_drawsOffset;
}

bool LayoutComparisons::rebuild(const DrawArchive& archive, const Lengths& lengths, bool force)
{
    if (!force && upToDate(archive))
        return false;
    // Every length is checked before any list is replaced, so a throw leaves the lists and the
    // stored size and offset unchanged.
    for (int length : lengths)
        if (length < 1)
            throw Error(tr("Некорректная длина окна схемы: %1").arg(length));
    for (int k = 0; k < kLists; ++k)
        m_lists[static_cast<size_t>(k)] =
            buildLayoutComparison(archive.draws(), archive.currentIndex(), lengths[static_cast<size_t>(k)]);
    // The size and offset are recorded only after all five lists are built.
    m_archiveSize = archive.count();
    m_drawsOffset = archive.drawsOffset();
    return true;
}

}  // namespace zircon
