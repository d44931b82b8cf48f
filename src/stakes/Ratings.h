#pragma once
// The rating: per stake comment, how the checked stakes with that comment did.
// Rows are found by their key folded to one letter case, through a hash, so
// counting a stake costs the same however many rows there are. The rating is
// kept in memory and rewritten whole into "Zircon_5x69.lrt" after every sort.
#include <QString>
#include <QStringList>

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/HolmAdjustment.h"
#include "stakes/RatingRecord.h"
#include "stakes/StakeRecord.h"

namespace zircon {

class StakesFile;

// The list's columns: the eighteen of the rating, then the two that say
// whether a row beats chance, then the two that say it for a choice among
// all the rows (computed when shown; the rating file keeps its rows as they are).
enum RatingColumn : int {
    RatingColKey = 0,
    RatingColStakes = 1,
    RatingColMatched = 2,
    RatingColMean = 3,
    RatingColProfit = 4,
    RatingColMeanProfit = 5,
    RatingColHits0 = 6,   // .. 11: hits for 0 .. 5 matches
    RatingColEff0 = 12,   // .. 17: efficiency per the display mode
    RatingColZ = 18,
    RatingColP3 = 19,
    RatingColP3Holm = 20,  // p(3+) adjusted over every row with stakes (Holm)
    RatingColVerdict = 21, // "лучше случайного" when the adjusted p(3+) lies below the level
    kRatingColumns = 22,
};

// What the "Ei" columns show: 0 the expected counts, 1 the absolute and 2 the
// relative change of the hit rates against random play.
inline constexpr int kRatingEffModes = 3;

QStringList ratingColumnCaptions();
// One sentence a column's header shows as its tooltip: how to read its figures.
QString ratingColumnHint(int column);

// The chance that one random five-number stake matches exactly i numbers of
// a draw: C(5, i) * C(64, 5 - i) / C(69, 5).
double matchProbability(int matches);
// The mean and variance of the matches of one random five-number stake.
double randomMatchMean();
double randomMatchVariance();
// The chance that one random stake matches 3 numbers or more.
double randomHitAtLeast3();

// How far a row's mean matches lie above random play, in standard errors of
// a mean of that many stakes. 0 for a row without stakes.
double ratingZScore(const RatingRow& row);
// The chance of at least this row's stakes with 3 matches or more among its
// stakes under random play: the upper tail of the binomial distribution. 1
// for a row without stakes.
double ratingP3(const RatingRow& row);
// P(X >= k) for X binomial with n trials of success chance p, 0 <= p <= 1.
double binomialUpperTail(uint64_t n, uint64_t k, double p);

// Holm's adjustment of p(3+) over every row with stakes, in row order; a
// row without stakes has NaN. A user choosing the best of many rows reads
// these: the best of a thousand filter sets has a small raw p(3+) by chance.
std::vector<double> ratingAdjustedP3(const std::vector<RatingRow>& rows);

// What the two adjusted columns of a row read: its adjusted p(3+) (NaN for a
// row without stakes) and the level of the verdict.
struct RatingVerdictInput {
    double p3Holm = std::numeric_limits<double>::quiet_NaN();
    double level = kDefaultSignificanceLevel;
};

// The text of one cell. "Среднее", "Ср. профит", the efficiency and the
// chance columns of a row without stakes are empty.
QString ratingCellText(const RatingRow& row, int column, int effMode, const RatingVerdictInput& verdict = {});

class Ratings {
public:
    const std::vector<RatingRow>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // The row of this key, ignoring letter case, or -1.
    int find(const QByteArray& key) const;

    // Counts one checked stake into the row of its comment (letter case
    // ignored; a new row keeps the first comment seen). A stake without a
    // result, with more than 5 matches or whose row would overflow its
    // counters is not counted; returns whether it was.
    bool addCheckedStake(const StakeRecord& record);

    // Builds the rating afresh from the checked stakes of the file and takes
    // it in place of this one only when the whole file was read: a failure
    // is thrown and leaves this rating as it was. Records that do not decode
    // are passed over; returns how many there were.
    int recompute(StakesFile& file);

    // Sorts by a column, ascending or descending, as an exact total order:
    // rows without stakes last, rows comparing equal in their order. The key
    // compares locale-aware and case-sensitive; the efficiency columns by the
    // value the display mode shows; the adjusted p(3+) and the verdict as
    // the raw p(3+), whose order the adjustment keeps.
    void sort(int column, bool descending, int effMode = 1);

    // Reads the rows of the file; a missing file is an empty rating. A
    // failure part-way (an unreadable file, a record that does not decode or
    // repeats a key, an incomplete last record) keeps the rows read before
    // it and is thrown; the rating then refuses to be saved over the file it
    // could not read whole, until it is recomputed or loaded whole.
    void load(const QString& path);
    // Rewrites the file whole, atomically, with the rows in their order.
    // Thrown: the file's failure, or the refusal after a partial load.
    void save(const QString& path) const;
    bool loadedWhole() const { return !m_partial; }

    void clear();
    // Takes these rows (the tests and the benchmark build ratings this way);
    // keys repeated ignoring case are refused with an Error.
    void setRows(std::vector<RatingRow> rows);

private:
    void rebuildIndex();
    const std::string& folded(const char* key, qsizetype size) const;
    const std::string& folded(const QByteArray& key) const { return folded(key.constData(), key.size()); }

    std::vector<RatingRow> m_rows;
    // Folded key -> the row's id, which a sort does not change; the ids'
    // places follow the rows, so a sort never hashes a key again.
    std::unordered_map<std::string, int> m_index;
    std::vector<int> m_ids;    // place -> id
    std::vector<int> m_placeOf;  // id -> place
    mutable std::string m_scratch;
    bool m_partial = false;
};

}  // namespace zircon
