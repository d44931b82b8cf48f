#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/DataDir.h"
#include "core/Types.h"
#include "shell/ScriptPassOutcome.h"
#include "shell/ScriptRunShare.h"
#include "stats/TStatList.h"

namespace zircon {

// The passes of a test handed to the threads, and what they made.
struct ScriptPassPool {
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<int> offsets;             // in pass order
    size_t next = 0;                      // the next pass to hand out
    std::map<size_t, PassOutcome> done;   // by pass index
    int running = 0;                      // threads still serving
    std::atomic<bool> stop{false};
    // What every thread starts from (copied on the run's thread).
    DataPaths paths{QString()};
    TStatList stats;
    TDrawsArray draws;
    bool prefetchs = false;
    // The run's generated list, columns and words, which every thread reads.
    std::shared_ptr<ScriptRunShare> share;

    // The next pass to run, false when none is left or the run stops.
    bool take(size_t& index, int& offset);
    // A thread delivers a pass it ran.
    void put(size_t index, PassOutcome outcome);
    // A thread serves no more passes.
    void leave();
};

}  // namespace zircon
