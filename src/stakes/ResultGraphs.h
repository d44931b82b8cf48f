#pragma once
// The result graphs' data: the total profit per draw over all stakes, the
// matches or profits of the stakes behind chosen rating rows over the last
// 100 checked draws, and the match distribution of rating rows beside the
// one random play gives. The chart window only draws what these return.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "core/ChartData.h"
#include "stats/ConfigData.h"

namespace zircon {

class StakesFile;
struct RatingRow;

// The profit of each draw, in the order the draws are first met; adding to a
// draw already there sums the amounts (TProfitDrawArray).
struct DrawProfit {
    int32_t drawNumber = 0;
    TCurrency profit = 0;  // 1/10000 units
};
class ProfitByDraw {
public:
    void add(int32_t drawNumber, TCurrency amount);
    const std::vector<DrawProfit>& draws() const { return m_draws; }

private:
    std::vector<DrawProfit> m_draws;
};

// "StakesGraphDraws": per draw the profit of its stakes (checked or not), the
// mean over the draws and the running total. Throws Error when the file holds
// no stake.
ChartData stakesProfitByDrawChart(StakesFile& file);

enum class RatedStakesValue { Matches, Profit };
// "StakesGraphOverlap" / "StakesGraphProfits": a series per stake comment
// equal (ignoring case) to one of `keys`, over the checked stakes of the last
// 100 checked draws. Throws Error when no key is given or fewer than 2 draws
// were checked.
ChartData ratedStakesChart(StakesFile& file, const QStringList& keys, RatedStakesValue value);

// The most checked draws the rated stakes graphs look back over.
inline constexpr int kRatedStakesDraws = 100;

// "RatingsGraphOverlap": the stakes each row has for 0..5 matches beside
// "Нормальные значения", the number random play expects among as many stakes
// as the largest row; the notes state each row's z-score and p(3+).
ChartData ratingsOverlapChart(const std::vector<RatingRow>& rows);

}  // namespace zircon
