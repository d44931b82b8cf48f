#pragma once
// The comparison lists beside the layout: for each of five window lengths,
// the main numbers grouped by how many draws of the window hold them, all
// windows ending at the current draw.
#include <QString>

#include <array>
#include <vector>

#include "core/Types.h"

namespace zircon {

class DrawArchive;

struct LayoutComparisonRow {
    int count = 0;    // column "Кол-во"
    QString numbers;  // the numbers that fell exactly `count` times, joined by ", ", first-met order
};

struct LayoutComparison {
    QString caption;                        // "oldest - current" draw numbers; "" for an empty archive
    std::vector<LayoutComparisonRow> rows;  // in the order each count was first met
};

// The list of one window length ending at the archive index `current`.
LayoutComparison buildLayoutComparison(const TDrawsArray& draws, int current, int length);

class LayoutComparisons {
public:
    static constexpr int kLists = 5;
    using Lengths = std::array<int, kLists>;

    // Rebuilds the five lists with these lengths unless `force` is off and the
    // archive size and the draws offset equal those of the last build (a
    // changed length alone waits for a forced build). Returns whether it
    // built. A length below 1 throws Error and keeps the previous lists, to
    // be built again at the next refresh.
    bool rebuild(const DrawArchive& archive, const Lengths& lengths, bool force);

    // Whether a rebuild without force would keep the lists.
    bool upToDate(const DrawArchive& archive) const;

    const LayoutComparison& list(int k) const { return m_lists[static_cast<size_t>(k)]; }

private:
    std::array<LayoutComparison, kLists> m_lists;
    int m_archiveSize = -1;
    int m_drawsOffset = -1;
};

}  // namespace zircon
