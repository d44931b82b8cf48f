#pragma once
// A filter step over the full set turned straight into the text of a
// combination file, for a program that only wants the file (the command
// line): the full set is enumerated a block at a time, each block tested
// with the prepared filter and its kept combinations encoded and handed on
// at once, so neither the full set, nor an undo copy, nor the whole text is
// ever held. The pieces joined are the bytes SaveCombsFile writes for the
// list the filter step would leave (the caller writes them through an
// AtomicFileWriter, so the file is still replaced at once).
#include <QByteArray>

#include <cstddef>
#include <functional>

#include "workbench/FilterCore.h"

namespace zircon {

class TCustomStat;
class TStatDrawArray;

struct FullSetPassResult {
    size_t kept = 0;        // combinations handed on
    bool completed = true;  // false: stopped through the progress callback
};

// Receives the text of the kept combinations, piece by piece, in order.
using CombTextSink = std::function<void(const QByteArray& piece)>;

// LoadDraws(-1, pass.end, pass.sorted) and PrepareFilter run once; the
// pass's threads and column are not used. Errors of the statistic and of
// the sink propagate.
FullSetPassResult filterFullSetAsText(TCustomStat& stat, const TStatDrawArray& selection, const ValueFilterPass& pass,
                                      const CombTextSink& sink);

}  // namespace zircon
