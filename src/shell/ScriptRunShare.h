#pragma once
// What the passes of one run share, whichever thread runs them: the
// generated list (the generation settings cannot change while a run lasts),
// the value columns over it and the words selections through them matched.
// The list is made once, by the first pass to ask, and then stays in place
// unchanged until the share goes, so the columns and words made over it
// stay true for every pass; they are the same whichever pass made them, so
// sharing them changes nothing a run makes.
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "shell/ColumnMatchWords.h"
#include "stats/ValueColumnStore.h"
#include "workbench/CombList.h"

namespace zircon {

class ScriptRunShare {
public:
    ScriptRunShare(uint8_t generateMode, const QString& generateParams, size_t columnBudget,
                   size_t wordsBudget = ColumnMatchWords::kDefaultBudget);

    // The generated list, made by the first caller (others wait for it); a
    // failure to make it is thrown to the caller that tried, and the next
    // caller tries again.
    const CombList& generated();
    // Whether every combination of the generated list is ascending and so is
    // the list: the draw that came stands in one place of it at most.
    bool generatedAscending() const { return m_ascending; }

    ValueColumnStore& columns() { return m_columns; }
    ColumnMatchWords& words() { return m_words; }

private:
    const uint8_t m_generateMode;
    const QString m_generateParams;
    std::mutex m_mutex;
    std::condition_variable m_made;
    bool m_making = false;
    bool m_valid = false;
    bool m_ascending = false;
    CombList m_generated;
    ValueColumnStore m_columns;
    ColumnMatchWords m_words;
};

// Whether every combination is in ascending order and so is the list (no
// two alike).
bool ascendingCombs(const TComb* combs, size_t count);

}  // namespace zircon
