#pragma once
// The regulars: the ordered array of regular table stakes, in creation order,
// with the shift that walks them from draw to draw, the rules that create
// them, the tables file they live in and their replay over past draws. The
// array is kept in memory and rewritten whole, atomically, after every change.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "stakes/RegularRecord.h"
#include "stakes/StakeRecord.h"

namespace zircon {

class DrawArchive;
class TStatList;

// The list's columns.
enum RegularColumn : int {
    RegularColComment = 0,  // "Комментарий"
    RegularColStart = 1,    // "Стартовая комбинация"
    RegularColStep = 2,     // "Шаг"
    RegularColCurrent = 3,  // "Текущая комбинация"
    RegularColStakes = 4,   // "Ставок"
    kRegularColumns = 5,
};

QStringList regularColumnCaptions();
// The numbers joined by ";"; no numbers yet (all zero) is the empty text.
QString regularCombText(const TComb& comb);
QString regularCellText(const RegularRecord& record, int column);

// "Регулярная ставка": the comment a new regular is offered.
QString defaultRegularComment();

// One number moved `step` places around the ring 1..69: 69 + 1 is 1, 1 - 1
// is 69. Numbers stay in 1..69 for steps of -69..69.
int shiftRegularNumber(int number, int step);
// Each number shifted, the result ascending.
TComb shiftRegularComb(const TComb& base, int step);

// The next stake of a regular for the draws offset `offset`: the base (the
// newest visible draw's numbers in stored order when the regular starts from
// the draw, else its current numbers) shifted by the step; the current
// numbers become the result and the stakes made grow by one. Throws Error,
// leaving the record as it was, when the regular starts from the draw and
// the offset names no draw of the archive, or when its counter is full.
void advanceRegular(RegularRecord& record, const DrawArchive& archive, int offset);

// The stake of an advanced regular: kind "Регуляр", the next draw number for
// `offset`, its comment, the list length, its current numbers, unchecked.
StakeRecord regularStake(const RegularRecord& advanced, const DrawArchive& archive, int offset, int32_t listSize,
                         const TStatList& stats);

// What the creation dialog settles.
struct RegularDraft {
    QString comment;
    bool baseFromDraw = false;
    int32_t step = 1;
    TComb start{};  // typed or selected, ascending; all zero: none
};

// A combination of the list chosen for a creation: its 1-based list position
// and its numbers.
struct ListedComb {
    size_t position = 0;
    TComb comb{};
};

// The record the creation dialog opens with: comment "Регулярная ставка",
// step 1, the constant start, and the one selected combination (ascending)
// as its start when exactly one is selected.
RegularDraft prepareRegularDraft(const std::vector<ListedComb>& selected);

// One regular per selected combination when the start is constant and
// several are selected (the comment followed by " (k)" with the list
// position k, cut to 255 characters; start and current that combination),
// otherwise one regular from the draft. Stakes made 0.
std::vector<RegularRecord> regularsFromDraft(const RegularDraft& draft, const std::vector<ListedComb>& selected);

struct RegularTestResult {
    int passes = 0;       // offsets staked on, K down
    int stakes = 0;       // stakes added
    bool failed = false;  // an addition (or an advance) failed and ended the test
    QString failure;      // its text
};

// What the replay over past draws does outside the array.
struct RegularTestSteps {
    // Moves the draws offset (the views are not rebuilt meanwhile).
    std::function<void(int offset)> setOffset;
    // Adds one stake for one draw; a failure is thrown and ends the test.
    std::function<void(const StakeRecord& stake)> addStake;
};

class Regulars {
public:
    const std::vector<RegularRecord>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const RegularRecord& at(int index) const;

    // Whether a regular has exactly this comment (letter case counts).
    bool hasComment(const QString& comment) const;
    // The first of these comments that a regular has or that repeats an
    // earlier one of the list, or "" when they are all new.
    QString takenComment(const std::vector<RegularRecord>& created) const;

    // Appends new regulars; a comment that is taken (takenComment) is
    // refused with an Error naming it, and then nothing is appended.
    void append(const std::vector<RegularRecord>& created);
    // Removes the regulars at these indices, from the last to the first. An
    // index outside the array is refused ("Запись со индексом %d в файле
    // данных не найдена!") before anything is removed.
    void remove(std::vector<int> indices);
    // Puts an advanced copy in place of the regular at `index`.
    void replace(int index, const RegularRecord& record);

    // Replays the regulars at `indices` (in list order) over the latest K
    // draws: for offsets v = K down to 1, each regular advanced with offset v
    // and its stake (for the draw after offset v) added. A regular takes its
    // advance only once its stake was added, so the array always agrees
    // with the stakes file. The first failure ends the test; the draws
    // offset comes back to what it was on every path, a thrown one too.
    // K outside 1 .. archive size - 1 and unknown indices are refused with
    // an Error before anything moves.
    RegularTestResult test(const std::vector<int>& indices, int k, const DrawArchive& archive, int32_t listSize,
                           const TStatList& stats, const RegularTestSteps& steps);

    // Reads the tables file; a missing file is an empty array. A failure
    // part-way (an unreadable file, a record that does not decode or repeats
    // a comment, an incomplete last record) keeps the regulars read before it
    // and is thrown naming the record; the array then refuses to be saved
    // over the file it could not read whole, until it is loaded whole.
    void load(const QString& path);
    // Rewrites the file whole, atomically. Thrown: the file's failure, or the
    // refusal after a partial load.
    void save(const QString& path) const;
    bool loadedWhole() const { return !m_partial; }

    // Empties the array (the tab is hidden). A partial load stays refused:
    // emptying does not make the file's rest the user's choice to lose.
    void clear() { m_rows.clear(); }
    // Takes these regulars in place of the array (an earlier state put back,
    // the tests); a partial load stays refused.
    void setRows(std::vector<RegularRecord> rows) { m_rows = std::move(rows); }

private:
    std::vector<RegularRecord> m_rows;
    bool m_partial = false;
};

}  // namespace zircon
