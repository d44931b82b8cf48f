#include "workbench/FilterCore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "stats/CombFilter.h"
#include "stats/CombLanes.h"
#include "stats/StatDrawArray.h"
#include "stats/TCustomStat.h"
#include "stats/ValueColumn.h"
#include "workbench/AppliedFilters.h"

namespace zircon {
namespace {

// Progress is counted in blocks of at most this many combinations.
constexpr size_t kMaxBlock = 65536;
// The prepared filter answers this many combinations at a time, and they are
// compacted at once: 20 KB of combinations and 4 KB of answers, still in the
// first-level cache when the compaction reads them again.
constexpr size_t kChunk = 4096;
// A shorter list is done in about the time a second thread takes to start,
// so Automatic keeps it on one.
constexpr size_t kMinSplit = 4 * kMaxBlock;
constexpr size_t kProgressSteps = 100;
// How often the starting thread reports while it waits for the other half.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);

// Small enough that every percent of the pass ends a block, so a short list
// reports as often as a long one; never above kMaxBlock.
size_t blockSizeFor(size_t total, size_t blocksPerStep = 1)
{
    return std::clamp(total / (kProgressSteps * blocksPerStep), size_t{1}, kMaxBlock);
}

// One byte per answer turned into one bit per byte: 1 where the answer is
// not 0 (a filter answers 1, but anything else nonzero counts as a match).
inline uint64_t nonzeroBytes(uint64_t bytes)
{
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ((((bytes & low7) + low7) | bytes) >> 7) & 0x0101010101010101ULL;
}

// Copies one combination as an 8-byte move (see compactChunk).
inline void moveWide(const unsigned char* src, unsigned char* dst)
{
    uint64_t bytes;
    std::memcpy(&bytes, src, sizeof bytes);
    std::memcpy(dst, &bytes, sizeof bytes);
}

// Writes the combinations of one chunk that the step keeps to `out`, in
// order, and returns their count. Every combination is copied and the write
// position advances only for the kept ones, so the loop has no branch to
// mispredict; the answers are read eight at a time, so the copies do not wait
// on loads that might alias them. The copies are 8-byte moves: the 3 bytes
// past a combination land on the next output slot, which the next kept
// combination overwrites or which lies past the kept ones, and never beyond
// the slot of the next input combination. Only the range's last combination,
// whose next slot may belong to someone else and whose next bytes may lie
// past the input, is copied by its 5 bytes (`rangeEnd`).
template <bool DeleteMode>
size_t compactChunk(const TComb* in, const uint8_t* matched, size_t n, TComb* out, bool rangeEnd)
{
    const size_t wide = rangeEnd ? n - 1 : n;
    const auto* src = reinterpret_cast<const unsigned char*>(in);
    auto* dst = reinterpret_cast<unsigned char*>(out);
    size_t w = 0;
    size_t i = 0;
    for (; i + 8 <= wide; i += 8) {
        uint64_t answers;
        std::memcpy(&answers, matched + i, sizeof answers);
        uint64_t keep = nonzeroBytes(answers);
        if constexpr (DeleteMode)
            keep ^= 0x0101010101010101ULL;
        // A step that keeps few (or most) combinations sees whole runs of
        // eight dropped (or kept): the first are skipped, the second copied
        // as one block.
        if (keep == 0)
            continue;
        if (keep == 0x0101010101010101ULL) {
            std::memcpy(dst + w * sizeof(TComb), src + i * sizeof(TComb), 8 * sizeof(TComb));
            w += 8;
            continue;
        }
        for (size_t k = 0; k < 8; ++k) {
            moveWide(src + (i + k) * sizeof(TComb), dst + w * sizeof(TComb));
            w += static_cast<size_t>((keep >> (8 * k)) & 1);
        }
    }
    for (; i < wide; ++i) {
        moveWide(src + i * sizeof(TComb), dst + w * sizeof(TComb));
        w += static_cast<size_t>((matched[i] != 0) != DeleteMode);
    }
    if (rangeEnd) {
        out[w] = in[n - 1];
        w += static_cast<size_t>((matched[n - 1] != 0) != DeleteMode);
    }
    return w;
}
static_assert(sizeof(TComb) == 5 && sizeof(uint64_t) - sizeof(TComb) < sizeof(TComb),
              "an 8-byte move reaches only into the next combination");

// The cache's line, the unit the memory moves in.
constexpr size_t kLine = 64;

// Asks for combs[0 .. count-1] to be brought into the cache, a line at a
// time.
inline void prefetchChunk(const TComb* combs, size_t count)
{
    const auto* at = reinterpret_cast<const char*>(combs);
    for (size_t b = 0; b < count * sizeof(TComb); b += kLine)
        __builtin_prefetch(at + b);
}

#ifdef ZIRCON_COMB_LANES_X86
// Whether the compaction runs twelve combinations at a time by byte
// compression (AVX-512 VBMI2), where the CPU has it and the vector kernels
// are in use (tests turn them off to reach the plain paths).
bool wideCompaction()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vl") != 0
               && __builtin_cpu_supports("avx512vbmi") != 0 && __builtin_cpu_supports("avx512vbmi2") != 0;
    }();
    return supported && combLanesInUse();
}

// compactChunk twelve combinations at a time: their 60 bytes are loaded at
// once, each byte takes its combination's answer (a byte permutation
// spreads the twelve answers over five bytes each), and the bytes of the
// kept combinations are compressed to the front of a vector that is stored
// whole. The store reaches 64 bytes past the write position, which lies no
// further than the read position, so it never passes the output slot of
// the combination after the twelve, and only while thirteen remain; the
// rest go through compactChunk.
template <bool DeleteMode>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt"))) size_t compactWide(
    const TComb* in, const uint8_t* matched, size_t n, TComb* out, bool rangeEnd)
{
    constexpr size_t kGroup = 12;
    constexpr uint64_t kGroupBytes = (uint64_t{1} << (kGroup * sizeof(TComb))) - 1;
    alignas(64) static constexpr std::array<uint8_t, 64> kAnswerOfByte = [] {
        std::array<uint8_t, 64> at{};
        for (size_t b = 0; b < kGroup * sizeof(TComb); ++b)
            at[b] = static_cast<uint8_t>(b / sizeof(TComb));
        return at;
    }();
    const __m512i answerOfByte = _mm512_load_si512(kAnswerOfByte.data());
    const auto* src = reinterpret_cast<const unsigned char*>(in);
    auto* dst = reinterpret_cast<unsigned char*>(out);
    size_t w = 0;
    size_t i = 0;
    for (; i + kGroup + 1 <= n; i += kGroup) {
        const __m128i answers = _mm_maskz_loadu_epi8(static_cast<__mmask16>((1u << kGroup) - 1), matched + i);
        const __m512i spread =
            _mm512_maskz_permutexvar_epi8(kGroupBytes, answerOfByte, _mm512_zextsi128_si512(answers));
        uint64_t keep = _mm512_test_epi8_mask(spread, spread);
        if constexpr (DeleteMode)
            keep = ~keep;
        keep &= kGroupBytes;
        const __m512i bytes = _mm512_loadu_si512(src + i * sizeof(TComb));
        _mm512_storeu_si512(dst + w * sizeof(TComb), _mm512_maskz_compress_epi8(keep, bytes));
        w += static_cast<size_t>(_mm_popcnt_u64(keep)) / sizeof(TComb);
    }
    return w + compactChunk<DeleteMode>(in + i, matched + i, n - i, out + w, rangeEnd);
}

// A range whose input is at least this large writes its kept combinations
// past the caches (StreamedOutput): well beyond the second-level cache, so
// the list would not have stayed there anyway.
constexpr size_t kStreamFrom = size_t{8} << 20;

// The kept combinations of a long range, written around the caches. An
// ordinary store to a line not in the cache first reads the line, so a
// compaction that keeps most of the list moves its output twice over the
// memory bus; a non-temporal store of a whole line does not read it. The
// chunks are compacted into a buffer that stands where the output does
// modulo 64 bytes, and every line the buffer fills is stored whole. The
// first line and the last are partly someone else's (what lies before the
// output, the other half of a two-thread pass, what lies past the kept
// ones): they are written with byte-masked ordinary stores, touching only
// the kept bytes.
class StreamedOutput {
public:
    StreamedOutput() = default;
    StreamedOutput(const StreamedOutput&) = delete;
    StreamedOutput& operator=(const StreamedOutput&) = delete;

    // Starts writing at `out`.
    void start(TComb* out)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(out);
        m_lineStart = reinterpret_cast<unsigned char*>(at & ~std::uintptr_t{kLine - 1});
        m_head = static_cast<size_t>(at & (kLine - 1));
        m_held = m_head;
    }

    // Where the next kept combination goes in the buffer; room for a
    // chunk's worth and the 64 bytes a wide compaction stores past it.
    TComb* next() { return reinterpret_cast<TComb*>(m_buffer.data() + m_held); }

    // Takes the `kept` combinations written at next() and stores every line
    // they complete.
    __attribute__((target("avx512f,avx512bw"))) void add(size_t kept)
    {
        m_held += kept * sizeof(TComb);
        const size_t lines = m_held / kLine;
        for (size_t k = 0; k < lines; ++k) {
            const __m512i line = _mm512_load_si512(m_buffer.data() + k * kLine);
            if (m_head != 0) {
                // The first line: the bytes before the output are not ours.
                _mm512_mask_storeu_epi8(m_lineStart, ~uint64_t{0} << m_head, line);
                m_head = 0;
            } else {
                _mm512_stream_si512(reinterpret_cast<__m512i*>(m_lineStart), line);
            }
            m_lineStart += kLine;
        }
        if (lines != 0) {
            m_held -= lines * kLine;
            std::memcpy(m_buffer.data(), m_buffer.data() + lines * kLine, m_held);
        }
    }

    // Stores what is left of the last line, and orders the streamed stores
    // before anything the thread writes or signals afterwards.
    __attribute__((target("avx512f,avx512bw"))) void finish()
    {
        if (m_held > m_head) {
            const uint64_t bytes = (~uint64_t{0} >> (kLine - m_held)) & (~uint64_t{0} << m_head);
            _mm512_mask_storeu_epi8(m_lineStart, bytes, _mm512_load_si512(m_buffer.data()));
        }
        m_held = m_head;
        _mm_sfence();
    }

private:
    unsigned char* m_lineStart = nullptr;  // the 64-byte line of the output where the buffer's first byte belongs
    size_t m_head = 0;                     // the bytes of that line before the output (only until it is stored)
    size_t m_held = 0;                     // the bytes in the buffer, those before the output counted
    alignas(kLine) std::array<unsigned char, kLine + kChunk * sizeof(TComb) + 2 * kLine> m_buffer{};
};
#endif

// The compaction of one chunk, by the widest path the CPU runs.
template <bool DeleteMode>
size_t compact(const TComb* in, const uint8_t* matched, size_t n, TComb* out, bool rangeEnd, bool wide)
{
#ifdef ZIRCON_COMB_LANES_X86
    if (wide)
        return compactWide<DeleteMode>(in, matched, n, out, rangeEnd);
#else
    (void)wide;
#endif
    return compactChunk<DeleteMode>(in, matched, n, out, rangeEnd);
}

// Walks in[0 .. n-1] block by block; afterBlock(tested) is called after each
// block and false from it stops the walk. Returns the kept count, or nothing
// meaningful when stopped (the caller knows from its own flag). `out` has room
// for n combinations and nothing past it is touched.
template <class AfterBlock>
size_t filterRange(const CombFilter& filter, const TComb* in, size_t n, TComb* out, bool deleteMode, size_t block,
                   AfterBlock&& afterBlock)
{
    const size_t callLength = filter.callLength(kChunk);
    std::vector<uint8_t> matched(std::min(callLength, n));
#ifdef ZIRCON_COMB_LANES_X86
    const bool wide = wideCompaction();
    // Streaming pays where much is written: a block after one that kept
    // less than a quarter of its combinations writes into the caches as
    // usual (so few may well stay there for the next step).
    const bool longRange = wide && n * sizeof(TComb) >= kStreamFrom;
    std::unique_ptr<StreamedOutput> streamed;
    bool streaming = false;
    bool streamNext = longRange;
#else
    const bool wide = false;
#endif
    size_t kept = 0;
    for (size_t from = 0; from < n; from += block) {
        const size_t len = std::min(block, n - from);
#ifdef ZIRCON_COMB_LANES_X86
        if (streamNext != streaming) {
            if (streaming) {
                streamed->finish();
            } else {
                if (!streamed)
                    streamed = std::make_unique<StreamedOutput>();
                streamed->start(out + kept);
            }
            streaming = streamNext;
        }
        const size_t keptBefore = kept;
#endif
        for (size_t asked = from; asked < from + len; asked += callLength) {
            const size_t answered = std::min(callLength, from + len - asked);
            filter.match(in + asked, answered, matched.data());
            // The answers of a longer call are compacted a chunk at a time
            // all the same: the streamed output holds one chunk.
            for (size_t at = asked; at < asked + answered; at += kChunk) {
                const size_t chunk = std::min(kChunk, asked + answered - at);
                // The next chunk is asked for while this one is compacted, so
                // that its answers do not start by waiting on memory.
                prefetchChunk(in + at + chunk, std::min(kChunk, n - (at + chunk)));
                // The range's last combination is copied by its own bytes,
                // into the buffer too: an 8-byte move would read past the
                // input.
                const bool rangeEnd = at + chunk == n;
                TComb* to = out + kept;
#ifdef ZIRCON_COMB_LANES_X86
                if (streaming)
                    to = streamed->next();
#endif
                const uint8_t* answers = matched.data() + (at - asked);
                const size_t k = deleteMode ? compact<true>(in + at, answers, chunk, to, rangeEnd, wide)
                                            : compact<false>(in + at, answers, chunk, to, rangeEnd, wide);
#ifdef ZIRCON_COMB_LANES_X86
                if (streaming)
                    streamed->add(k);
#endif
                kept += k;
            }
        }
#ifdef ZIRCON_COMB_LANES_X86
        streamNext = longRange && 4 * (kept - keptBefore) >= len;
#endif
        if (!afterBlock(len))
            break;
    }
#ifdef ZIRCON_COMB_LANES_X86
    if (streaming)
        streamed->finish();
#endif
    return kept;
}

// Calls the progress callback each time the pass has done another percent.
class ProgressReporter {
public:
    ProgressReporter(const FilterProgress& progress, size_t total) : m_progress(progress), m_total(total) {}

    // False when the callback asked to stop.
    bool report(size_t done)
    {
        if (!m_progress)
            return true;
        const size_t step = done * kProgressSteps / m_total;
        if (step <= m_lastStep)
            return true;
        m_lastStep = step;
        return m_progress(done, m_total);
    }

private:
    const FilterProgress& m_progress;
    size_t m_total;
    size_t m_lastStep = 0;
};

bool overlaps(const TComb* a, const TComb* b, size_t count)
{
    const auto pa = reinterpret_cast<std::uintptr_t>(a);
    const auto pb = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = count * sizeof(TComb);
    return pa < pb + bytes && pb < pa + bytes;
}

ValueFilterResult singlePass(const CombFilter& filter, const TComb* input, size_t count, TComb* output,
                             const ValueFilterPass& pass)
{
    ProgressReporter reporter(pass.progress, count);
    size_t done = 0;
    bool stopped = false;
    const size_t kept = filterRange(filter, input, count, output, pass.deleteMode, blockSizeFor(count),
                                    [&](size_t tested) {
                                        done += tested;
                                        stopped = !reporter.report(done);
                                        return !stopped;
                                    });
    if (stopped)
        return ValueFilterResult{0, false, 1};
    return ValueFilterResult{kept, true, 1};
}

// The first half runs on the calling thread (which alone talks to the
// progress callback) and writes its kept combinations from output[0]; the
// second half runs on a worker and writes its own from output[mid], which
// lies beyond anything the first half can keep. One block move then closes
// the gap, so the output is exactly what one thread would have written.
ValueFilterResult twoThreadPass(const CombFilter& filter, const TComb* input, size_t count, TComb* output,
                                const ValueFilterPass& pass, bool& started)
{
    const size_t mid = count / 2;
    // The reports come from the first half's blocks, so they are a quarter
    // of a percent of the list: however the two threads' speeds differ, every
    // percent of the whole still ends one of them.
    const size_t block = blockSizeFor(count, 4);
    std::atomic<bool> stop{false};
    std::atomic<size_t> workerDone{0};
    size_t workerKept = 0;
    std::exception_ptr workerError;
    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool workerFinished = false;

    auto work = [&] {
        try {
            workerKept = filterRange(filter, input + mid, count - mid, output + mid, pass.deleteMode, block,
                                     [&](size_t tested) {
                                         workerDone.fetch_add(tested, std::memory_order_relaxed);
                                         return !stop.load(std::memory_order_relaxed);
                                     });
        } catch (...) {
            workerError = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        workerFinished = true;
        finishedSignal.notify_one();
    };
    std::thread worker;
    try {
        worker = std::thread(work);
    } catch (const std::system_error&) {
        started = false;  // no second thread to be had: the caller runs the pass on this one
        return {};
    }
    started = true;

    ProgressReporter reporter(pass.progress, count);
    size_t mainDone = 0;
    bool stopped = false;
    size_t mainKept = 0;
    try {
        mainKept = filterRange(filter, input, mid, output, pass.deleteMode, block, [&](size_t tested) {
            mainDone += tested;
            stopped = !reporter.report(mainDone + workerDone.load(std::memory_order_relaxed));
            return !stopped;
        });
    } catch (...) {
        stop = true;
        worker.join();
        throw;
    }
    if (stopped)
        stop = true;
    {
        // Keep reporting while the other half finishes, so a window stays
        // responsive and its stop button still works.
        std::unique_lock<std::mutex> lock(mutex);
        while (!workerFinished) {
            finishedSignal.wait_for(lock, kWaitSlice);
            if (workerFinished || stopped)
                continue;
            lock.unlock();
            stopped = !reporter.report(mainDone + workerDone.load(std::memory_order_relaxed));
            if (stopped)
                stop = true;
            lock.lock();
        }
    }
    worker.join();
    if (workerError)
        std::rethrow_exception(workerError);
    if (stopped)
        return ValueFilterResult{0, false, 2};
    if (!reporter.report(count))
        return ValueFilterResult{0, false, 2};
    if (workerKept > 0 && mainKept < mid)
        std::memmove(static_cast<void*>(output + mainKept), output + mid, workerKept * sizeof(TComb));
    return ValueFilterResult{mainKept + workerKept, true, 2};
}

bool splitPass(const CombFilter& filter, size_t count, FilterThreads threads)
{
    if (!filter.concurrent() || count < 2)
        return false;
    switch (threads) {
    case FilterThreads::Single:
        return false;
    case FilterThreads::Two:
        return true;
    case FilterThreads::Automatic:
        break;
    }
    return count >= kMinSplit && std::thread::hardware_concurrency() >= 2;
}

}  // namespace

int filterWindowEnd(int drawCount, int drawsOffset)
{
    if (drawCount < drawsOffset)
        return 0;
    return drawCount - 1 - drawsOffset;
}

ValueFilterResult applyValueFilter(const TComb* input, size_t count, TComb* output, TCustomStat& stat,
                                   const TStatDrawArray& selection, const ValueFilterPass& pass)
{
    if (count == 0)
        return ValueFilterResult{0, true, 0};
    if (overlaps(input, output, count))
        throw std::invalid_argument("applyValueFilter: the output overlaps the input");

    stat.LoadDraws(-1, pass.end, pass.sorted);
    std::unique_ptr<CombFilter> filter;
    if (pass.column != nullptr && pass.column->covers(input, count))
        filter = std::make_unique<ColumnCombFilter>(
            *pass.column, pass.column->answers(stat, selection, pass.end, pass.sorted, pass.deleteMode));
    else
        filter = stat.PrepareFilter(selection, pass.end, pass.sorted, pass.deleteMode);

    if (splitPass(*filter, count, pass.threads)) {
        bool started = false;
        const ValueFilterResult r = twoThreadPass(*filter, input, count, output, pass, started);
        if (started)
            return r;
    }
    return singlePass(*filter, input, count, output, pass);
}

ValueFilterResult ApplyValueFilter(TCustomStat& stat, const TStatDrawArray& selection, const QString& source,
                                   const QString& valuesText, const TComb* undo, size_t undoCount, TComb* list,
                                   AppliedFilters& filters, const ValueFilterPass& pass)
{
    if (undoCount == 0)
        return ValueFilterResult{0, true, 0};
    // Restoring needs the undo copy intact, so the two must be apart.
    if (overlaps(undo, list, undoCount))
        throw std::invalid_argument("ApplyValueFilter: the list overlaps its undo copy");
    auto restore = [&] { std::memcpy(static_cast<void*>(list), undo, undoCount * sizeof(TComb)); };
    ValueFilterResult r;
    try {
        r = applyValueFilter(undo, undoCount, list, stat, selection, pass);
    } catch (...) {
        restore();
        throw;
    }
    if (!r.completed) {
        restore();
        r.kept = undoCount;
        return r;
    }
    filters.add(source, valuesText, r.kept, pass.deleteMode ? FilterMark::Delete : FilterMark::Keep);
    return r;
}

}  // namespace zircon
