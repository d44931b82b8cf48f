#pragma once
// The values of a shredding formula that reads no earlier draw, one per
// combination of the full set in generation order: such a value never
// changes, so it is computed once and a filter pass then looks it up by the
// combination's rank instead of evaluating the formula.
//
// A value takes the fewest whole bytes that hold 10^digits - 1: one byte up
// to two digits (the usual case: 11 MB for the full set), two up to four,
// three for five. The column is kept on disk beside the method's prefetch file
// as "<file base>.dfv": a header naming the formula's text and digits, the
// values (little-endian), and a checksum over them. A file whose formula,
// digits, size or checksum is not what the column in force needs is built
// again, never read as values.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/Lottery.h"
#include "core/Types.h"
#include "stats/CombFilter.h"
#include "stats/ShreddingFormula.h"

namespace zircon {

// The rank of an ascending combination of 1..69 by five table lookups, or
// kFullSetSize for anything else (another order, a repeated or an out of
// range number), inline for the filter's hot loop.
struct RankTables {
    uint32_t part[kMainCount][256];
};
const RankTables& rankTables();

inline uint32_t ascendingRank(const TComb& c, const RankTables& t)
{
    const uint8_t* n = c.n.data();
    if (n[0] < 1 || n[0] >= n[1] || n[1] >= n[2] || n[2] >= n[3] || n[3] >= n[4] || n[4] > kMainMax)
        return static_cast<uint32_t>(kFullSetSize);
    return t.part[0][n[0]] + t.part[1][n[1]] + t.part[2][n[2]] + t.part[3][n[3]] + t.part[4][n[4]];
}

class ShreddingColumn {
public:
    // Evaluates the formula (with zeros for the earlier draws) over the full
    // set, split over `threads` threads (0: the machine's cores). `progress`
    // (done, total) is called on the calling thread about once per percent;
    // false stops the build, which then gives nullptr.
    static std::shared_ptr<const ShreddingColumn> build(const ShreddingFormula& formula, int threads = 0,
                                                        const std::function<bool(int, int)>& progress = {});
    // The column the bytes hold when they were written for this formula text
    // and digit count and are whole; nullptr otherwise.
    static std::shared_ptr<const ShreddingColumn> decode(const QByteArray& bytes, const QString& formula,
                                                         int digits);
    QByteArray encode() const;

    const QString& formula() const { return m_formula; }
    int digits() const { return m_digits; }
    int width() const { return m_width; }  // bytes per value: 1, 2 or 3 (4 only past five digits)
    const uint8_t* data() const { return m_bytes.data(); }
    // The value at a rank for a width known where it is read.
    template <int Width>
    uint32_t valueAt(uint32_t rank) const
    {
        const uint8_t* at = m_bytes.data() + size_t{rank} * Width;
        uint32_t v = 0;
        for (int b = 0; b < Width; ++b)
            v |= uint32_t{at[b]} << (8 * b);
        return v;
    }

    // The value of the combination of this rank (0 .. kFullSetSize - 1).
    int32_t value(uint32_t rank) const;

    // The counts of each value over the full set: what the prefetch file holds.
    std::vector<int32_t> histogram() const;

private:
    ShreddingColumn(QString formula, int digits);

    QString m_formula;
    int m_digits = 0;
    int m_width = 1;
    std::vector<uint8_t> m_bytes;
};

// Bytes per value for a digit count.
int shreddingColumnWidth(int digits);

// The column file beside a prefetch file.
QString shreddingColumnPath(const QString& prefetchPath);

// The columns of this run, shared by every instance of SHR1..SHR3: one per
// method in memory, read from its file when the file is known and current,
// else built and written there. A file that cannot be written leaves the
// column in memory for the run; the values are the same either way.
// Answers the blocks of 32 combinations that follow one another in the full
// set by reading their 32 values of a one-byte column at once:
// matched[i] := byValue[value] != 0. Any other block goes to `fallback`.
// Returns how many combinations it answered or handed on (a multiple of 32;
// 0 without AVX2 or for a wider column); the rest are the caller's.
size_t matchConsecutiveBlocks(const ShreddingColumn& column, const std::array<uint8_t, 256>& byValue,
                              const TComb* combs, size_t count, uint8_t* matched, LaneFallback fallback,
                              const void* context);

class ShreddingColumns {
public:
    static ShreddingColumns& instance();

    // Where SHR<param>'s column file lives (beside its prefetch file); the
    // prefetch builder tells it whenever it deals with that file. A column
    // built later is written there only when `writable`: when the caller
    // holds the data directory, as the builder of the prefetch file does (a
    // reader of a current prefetch file may read the column, not write it).
    void setFile(int param, const QString& path, bool writable = true);
    // The column of this formula for SHR<param>: memory, the file, or built
    // (nullptr only when the progress stopped the build).
    std::shared_ptr<const ShreddingColumn> obtain(int param, const ShreddingFormula& formula, int threads = 0,
                                                  const std::function<bool(int, int)>& progress = {});
    // The column when it is in memory or in a current file; nullptr otherwise.
    std::shared_ptr<const ShreddingColumn> find(int param, const ShreddingFormula& formula);
    // Drops the columns held in memory (the files stay).
    void clearMemory();

private:
    struct Slot {
        QString path;
        bool writable = false;
        std::shared_ptr<const ShreddingColumn> column;
    };
    Slot* slotOf(int param);
    std::shared_ptr<const ShreddingColumn> findLocked(Slot& slot, const ShreddingFormula& formula);

    static constexpr int kSlots = 3;
    std::mutex m_mutex;
    Slot m_slots[kSlots];
};

}  // namespace zircon
