#pragma once
// Reads every record of the stakes file from the first, a block at a time,
// for the passes that look at all stakes (the rating's recompute, the result
// graphs). A file that ends early is thrown; a record that does not decode
// is passed over and counted.
#include <functional>

namespace zircon {

class StakesFile;
struct StakeRecord;

// Calls `visit` with each record from index `from` on that decodes, in file
// order; returns how many did not.
int scanStakes(StakesFile& file, const std::function<void(const StakeRecord&)>& visit, int from = 0);

}  // namespace zircon
