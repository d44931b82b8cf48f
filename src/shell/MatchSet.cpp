#include "shell/MatchSet.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <thread>

namespace zircon {

bool MatchSet::fill(const TComb* universe, const PositionSet& wanted, const std::function<bool()>& stop)
{
    MatchSet& m = *this;
    if (words)
        return true;
    if (!filter && column == nullptr)
        return false;
    const std::vector<uint64_t>& want = wanted.words();
    std::vector<uint64_t>& known = m.known.words();
    std::vector<uint64_t>& has = m.has.words();
    const size_t size = wanted.size();
    auto run = [&](size_t fromWord, size_t toWord, const std::function<bool()>& stopCheck) {
        // A filter whose every call has work of its own is handed longer
        // runs and gathers.
        const size_t kBlock = m.filter ? m.filter->callLength(4096) : 4096;
        std::vector<TComb> block;
        std::vector<size_t> where;
        std::vector<uint8_t> matched(kBlock);
        block.reserve(kBlock);
        where.reserve(kBlock);
        size_t sinceCheck = 0;
        auto dense = [&](size_t w) {
            return (w + 1) * 64 <= size && bitCount(want[w] & ~known[w]) >= 8;
        };
        auto checkpoint = [&](size_t tested) {
            sinceCheck += tested;
            if (sinceCheck < 16 * kBlock)
                return true;
            sinceCheck = 0;
            return !(stopCheck && stopCheck());
        };
        // Scattered positions are gathered into a block first.
        auto flush = [&] {
            m.filter->match(block.data(), block.size(), matched.data());
            for (size_t i = 0; i < block.size(); ++i) {
                const size_t p = where[i];
                if (matched[i])
                    has[p >> 6] |= uint64_t{1} << (p & 63);
                known[p >> 6] |= uint64_t{1} << (p & 63);
            }
            const size_t tested = block.size();
            block.clear();
            where.clear();
            return checkpoint(tested);
        };
        for (size_t w = fromWord; w < toWord; ++w) {
            uint64_t bits = want[w] & ~known[w];
            if (bits == 0)
                continue;
            if (m.column != nullptr) {
                // A lookup costs less than picking the wanted positions out,
                // so the whole word is answered.
                const size_t from = w * 64;
                if (from + 64 <= size) {
                    has[w] |= m.column->matchWord(m.answers.data(), from);
                } else {
                    for (size_t p = from; p < size; ++p)
                        has[w] |= uint64_t{m.answers[m.column->valueAt(p)]} << (p - from);
                }
                known[w] = ~uint64_t{0};
                if (!checkpoint(64))
                    return false;
                continue;
            }
            if (dense(w)) {
                // A run of well-filled words is tested where it lies, every
                // position of it (the extra answers are kept for the lists
                // that will ask), and its answers packed a word at a time.
                size_t end = w + 1;
                while (end < toWord && end - w < kBlock / 64 && dense(end))
                    ++end;
                m.filter->match(universe + w * 64, (end - w) * 64, matched.data());
                for (size_t k = w; k < end; ++k) {
                    const uint8_t* answers = matched.data() + (k - w) * 64;
                    // Eight answers (each 0 or 1) at a time: the multiplication
                    // gathers the low bits of eight bytes into one byte.
                    uint64_t word = 0;
                    for (int g = 0; g < 8; ++g) {
                        uint64_t eight;
                        std::memcpy(&eight, answers + 8 * g, sizeof eight);
                        word |= ((eight * 0x0102040810204080ull) >> 56) << (8 * g);
                    }
                    has[k] |= word;
                    known[k] = ~uint64_t{0};
                }
                if (!checkpoint((end - w) * 64))
                    return false;
                w = end - 1;
                continue;
            }
            while (bits) {
                const size_t p = (w << 6) + static_cast<size_t>(std::countr_zero(bits));
                bits &= bits - 1;
                block.push_back(universe[p]);
                where.push_back(p);
                if (block.size() == kBlock && !flush())
                    return false;
            }
        }
        if (!block.empty())
            flush();
        return true;
    };
    const size_t words = want.size();
    bool completed = true;
    const bool concurrent = m.column != nullptr || m.filter->concurrent();
    if (wanted.count() >= (size_t{1} << 20) && concurrent && std::thread::hardware_concurrency() >= 2) {
        const size_t mid = words / 2;
        std::atomic<bool> quit{false};
        std::exception_ptr error;
        std::thread worker([&] {
            try {
                run(mid, words, [&] { return quit.load(std::memory_order_relaxed); });
            } catch (...) {
                error = std::current_exception();
            }
        });
        try {
            completed = run(0, mid, stop);
        } catch (...) {
            quit = true;
            worker.join();
            throw;
        }
        if (!completed)
            quit = true;
        worker.join();
        if (error)
            std::rethrow_exception(error);
        // A worker told to quit may have left its half unfinished.
        completed = completed && !quit.load();
    } else {
        completed = run(0, words, stop);
    }
    // Only the words matter to the lists built from these sets; their counts
    // are never read.
    return completed;
}

}  // namespace zircon
