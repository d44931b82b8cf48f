/*
 * Computes, stores and serves a per-combination column of shredding values, indexed by the rank
 * that ascendingRank gives. build fills the bytes by walking the full set in generation order
 * across worker threads. encode and decode turn the column into a checked file image and back.
 * ShreddingColumns keeps one column per SHR method under a mutex, taking it from memory, then from
 * the file set by setFile, and only then building it and writing the file when the slot is
 * writable.
 */
#include "stats/families/ShreddingColumn.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>

#include "core/AtomicFile.h"
#include "core/Enumeration.h"
#include "core/RecordCodec.h"

namespace zircon {
namespace {

// "ZSHC" as the first four bytes of the file.
constexpr uint32_t kMagic = 'Z' | 'S' << 8 | 'H' << 16 | uint32_t{'C'} << 24;
constexpr uint32_t kVersion = 1;
constexpr unsigned kMaxThreads = 16;
// Runs of ranks a build is split into: the steps of its progress.
constexpr uint32_t kProgressSteps = 1024;

int32_t scaleOf(int digits)
{
    int32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    return scale;
}

// Rank = (kFullSetSize - 1) minus the sum of C(69 - c_i, 5 - i), split into one table entry per
// position. For 65,66,67,68,69 every term is C(4,5), C(3,4) and so on down to C(0,1), all 0, so
// the rank is kFullSetSize - 1, the last one.
RankTables makeRankTables()
{
    // C(n, k) for n < 70, k <= 5.
    uint32_t choose[kMainMax + 1][kMainCount + 1] = {};
    for (int n = 0; n <= kMainMax; ++n) {
        // C(n, 0) = 1 for every n, and C(0, k) = 0 for k >= 1; each other entry follows Pascal's
        // rule from the row before.
        choose[n][0] = 1;
        for (int k = 1; k <= kMainCount; ++k)
            choose[n][k] = n == 0 ? 0 : choose[n - 1][k - 1] + choose[n - 1][k];
    }
    // The combinations after c in the order number sum C(69 - c_i, 5 - i)
    // (the combinatorial number system over a_i = 69 - c_i); the rank is the
    // rest of the full set. The constant goes into the first table, the
    // terms are subtracted modulo 2^32 so that five additions give the rank.
    RankTables t{};
    for (int i = 0; i < kMainCount; ++i)
        for (int v = 1; v <= kMainMax; ++v) {
            // The unsigned negation wraps, so adding the five parts subtracts the five terms
            // modulo 2^32 and still lands on the right rank.
            uint32_t part = 0u - choose[kMainMax - v][kMainCount - i];
            if (i == 0)
                part += static_cast<uint32_t>(kFullSetSize) - 1;
            t.part[i][v] = part;
        }
    return t;
}

// A 64-bit mix over whole 8-byte words, then one step per leftover byte. It is seeded with the
// size, so data that differs only in length still gives a different result.
uint64_t checksum(const uint8_t* data, size_t size)
{
    uint64_t h = 0x243F6A8885A308D3ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h = (h ^ data[i]) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

// Little-endian, width bytes. The file format and valueAt read the same byte order.
void putValue(uint8_t* at, int width, uint32_t v)
{
    for (int b = 0; b < width; ++b)
        at[b] = static_cast<uint8_t>(v >> (8 * b));
}

uint32_t getValue(const uint8_t* at, int width)
{
    uint32_t v = 0;
    for (int b = 0; b < width; ++b)
        v |= uint32_t{at[b]} << (8 * b);
    return v;
}

// A file that cannot be written leaves the column serving this run from
// memory; the next run builds it again.
void writeColumn(const QString& path, const ShreddingColumn& column)
{
    // The prefetch folder is made with the first file kept there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    try {
        writeFileAtomically(path, column.encode());
    } catch (const std::exception&) {
    }
}

}  // namespace

const RankTables& rankTables()
{
    static const RankTables t = makeRankTables();
    return t;
}

int shreddingColumnWidth(int digits)
{
    // The widest value is 10^digits - 1, and digits is clamped to 0..9 so it fits int32. 2 digits
    // gives 99 and 1 byte, 4 gives 9999 and 2 bytes, 5 gives 99999 and 3 bytes; 0 digits gives 0
    // and 1 byte.
    const int32_t top = scaleOf(std::clamp(digits, 0, 9)) - 1;
    return top <= 0xFF ? 1 : top <= 0xFFFF ? 2 : top <= 0xFFFFFF ? 3 : 4;
}

QString shreddingColumnPath(const QString& prefetchPath)
{
    QString base = prefetchPath;
    // "base.dfc" becomes "base.dfv"; any other name gets ".dfv" appended.
    if (base.endsWith(QStringLiteral(".dfc")))
        base.chop(4);
    return base + QStringLiteral(".dfv");
}

ShreddingColumn::ShreddingColumn(QString formula, int digits)
    : m_formula(std::move(formula)), m_digits(digits), m_width(shreddingColumnWidth(digits))
{
}

int32_t ShreddingColumn::value(uint32_t rank) const
{
    return static_cast<int32_t>(getValue(m_bytes.data() + size_t{rank} * static_cast<size_t>(m_width), m_width));
}

std::shared_ptr<const ShreddingColumn> ShreddingColumn::build(const ShreddingFormula& formula, int threads,
                                                              const std::function<bool(int, int)>& progress)
{
    std::shared_ptr<ShreddingColumn> column(new ShreddingColumn(formula.text(), formula.digits()));
    const int width = column->m_width;
    column->m_bytes.resize(static_cast<size_t>(kFullSetSize) * static_cast<size_t>(width));
    // Zero or a negative thread count means the hardware count, which may itself report 0; the
    // clamp keeps 1..16 threads in either case.
    unsigned n = threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
    n = std::clamp(n, 1u, kMaxThreads);
    uint8_t* out = column->m_bytes.data();
    // The threads take runs of ranks in turn; the calling thread reports
    // the progress, about once per percent, and a stop ends every thread
    // after its run.
    const auto total = static_cast<uint32_t>(kFullSetSize);
    const uint32_t chunks = kProgressSteps;
    // Adding one to the share makes 1024 shares cover the whole set. Later chunks can start at or
    // past the end, so from is clamped and empty chunks are skipped.
    const uint32_t share = total / chunks + 1;
    std::atomic<uint32_t> next{0};
    std::atomic<uint32_t> done{0};
    std::atomic<bool> stop{false};
    bool stopped = false;
    int shown = 0;
    // Only the calling thread runs with reporting set, so shown and stopped are touched by that
    // thread alone. Helpers see a stop only through the atomic flag, checked before each chunk.
    auto work = [&](bool reporting) {
        for (;;) {
            if (stop)
                return;
            const uint32_t chunk = next++;
            if (chunk >= chunks)
                return;
            const uint32_t from = std::min(total, chunk * share);
            const uint32_t to = std::min(total, from + share);
            if (from < to) {
                // Ranks inside a chunk follow generation order, so one unrank at the start and
                // nextComb after each value keep c equal to the combination of rank r. The formula
                // gets no earlier draws.
                TComb c = combUnrank(from);
                for (uint32_t r = from; r < to; ++r) {
                    putValue(out + size_t{r} * static_cast<size_t>(width), width,
                             static_cast<uint32_t>(formula.value(c.n.data(), nullptr, nullptr)));
                    nextComb(c);
                }
            }
            done += to - from;
            if (reporting && progress) {
                const uint32_t d = done.load();
                // The product is widened to 64 bits before dividing so done * 100 cannot wrap.
                const int percent = static_cast<int>(uint64_t{d} * 100 / total);
                if (percent > shown) {
                    shown = percent;
                    if (!progress(static_cast<int>(d), kFullSetSize)) {
                        stopped = true;
                        stop = true;
                    }
                }
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (unsigned i = 1; i < n; ++i)
            helpers.emplace_back(work, false);
    } catch (...) {
        // Fewer threads than asked: the ones started share the work.
    }
    work(true);
    for (std::thread& t : helpers)
        t.join();
    // A refused progress call gives nullptr even though the helpers have already finished their
    // chunks.
    if (stopped)
        return nullptr;
    // The last call reports done = total when the percent steps never reached 100; refusing it
    // also discards the column.
    if (progress && shown < 100 && !progress(kFullSetSize, kFullSetSize))
        return nullptr;
    return column;
}

QByteArray ShreddingColumn::encode() const
{
    // Layout: magic, version, digits, width, count and text length as u32, then the formula text,
    // the checksum as low and high u32, then the values.
    QByteArray bytes;
    const QByteArray text = m_formula.toUtf8();
    bytes.reserve(static_cast<qsizetype>(m_bytes.size()) + text.size() + 40);
    RecordWriter w(bytes);
    w.u32(kMagic);
    w.u32(kVersion);
    w.u32(static_cast<uint32_t>(m_digits));
    w.u32(static_cast<uint32_t>(m_width));
    w.u32(static_cast<uint32_t>(kFullSetSize));
    w.u32(static_cast<uint32_t>(text.size()));
    bytes.append(text);
    const uint64_t sum = checksum(m_bytes.data(), m_bytes.size());
    w.u32(static_cast<uint32_t>(sum));
    w.u32(static_cast<uint32_t>(sum >> 32));
    bytes.append(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(m_bytes.size()));
    return bytes;
}

std::shared_ptr<const ShreddingColumn> ShreddingColumn::decode(const QByteArray& bytes, const QString& formula,
                                                               int digits)
{
    const QByteArray text = formula.toUtf8();
    RecordReader r(bytes.constData(), bytes.size());
    const uint32_t magic = r.u32();
    const uint32_t version = r.u32();
    const uint32_t fileDigits = r.u32();
    const uint32_t width = r.u32();
    const uint32_t count = r.u32();
    const uint32_t textSize = r.u32();
    // Any mismatch with the formula in force rejects the file, including its digits, width, count
    // or text length, so a stale file is rebuilt rather than read.
    if (!r.ok() || magic != kMagic || version != kVersion
        || fileDigits != static_cast<uint32_t>(digits) || count != static_cast<uint32_t>(kFullSetSize)
        || width != static_cast<uint32_t>(shreddingColumnWidth(digits))
        || textSize != static_cast<uint32_t>(text.size()))
        return nullptr;
    const qsizetype textAt = r.position();
    const qsizetype sumAt = textAt + text.size();
    const qsizetype dataAt = sumAt + 8;
    const auto dataSize = static_cast<qsizetype>(size_t{count} * width);
    // The size must match exactly, so both trailing bytes and a short file are rejected before the
    // checksum is read.
    if (bytes.size() != dataAt + dataSize || bytes.mid(textAt, text.size()) != text)
        return nullptr;
    RecordReader s(bytes.constData() + sumAt, 8);
    const uint64_t low = s.u32();
    const uint64_t sum = low | uint64_t{s.u32()} << 32;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData() + dataAt);
    if (checksum(data, static_cast<size_t>(dataSize)) != sum)
        return nullptr;
    std::shared_ptr<ShreddingColumn> column(new ShreddingColumn(formula, digits));
    column->m_bytes.assign(data, data + dataSize);
    // Whole and of this formula; still every value must be one the formula
    // can give, or the filter's table would be read out of range.
    const auto scale = static_cast<uint32_t>(scaleOf(digits));
    // The range check over every value keeps histogram and the filter tables, sized 10^digits,
    // from being indexed past their end.
    for (size_t i = 0; i < column->m_bytes.size(); i += width)
        if (getValue(column->m_bytes.data() + i, static_cast<int>(width)) >= scale)
            return nullptr;
    return column;
}

std::vector<int32_t> ShreddingColumn::histogram() const
{
    // Indexing by value relies on every value being below 10^digits, which decode checks; width 1
    // takes the bytes as they are.
    std::vector<int32_t> counts(static_cast<size_t>(scaleOf(m_digits)), 0);
    if (m_width == 1) {
        for (uint8_t v : m_bytes)
            ++counts[v];
    } else {
        for (size_t i = 0; i < m_bytes.size(); i += static_cast<size_t>(m_width))
            ++counts[getValue(m_bytes.data() + i, m_width)];
    }
    return counts;
}

// ---------------------------------------------------------------- ShreddingColumns

ShreddingColumns& ShreddingColumns::instance()
{
    static ShreddingColumns columns;
    return columns;
}

// SHR1..SHR3 map to slots 0..2; any other param gets no slot.
ShreddingColumns::Slot* ShreddingColumns::slotOf(int param)
{
    return param >= 1 && param <= kSlots ? &m_slots[param - 1] : nullptr;
}

void ShreddingColumns::setFile(int param, const QString& path, bool writable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Slot* slot = slotOf(param)) {
        // A reader does not take away what a writer of the same file allowed.
        slot->writable = path == slot->path ? slot->writable || writable : writable;
        slot->path = path;
    }
}

void ShreddingColumns::clearMemory()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Slot& slot : m_slots)
        slot.column.reset();
}

std::shared_ptr<const ShreddingColumn> ShreddingColumns::findLocked(Slot& slot, const ShreddingFormula& formula)
{
    // A column in memory is reused only when both its formula text and digit count match;
    // otherwise the file is consulted.
    if (slot.column && slot.column->formula() == formula.text() && slot.column->digits() == formula.digits())
        return slot.column;
    if (slot.path.isEmpty() || !QFileInfo::exists(slot.path))
        return nullptr;
    try {
        std::shared_ptr<const ShreddingColumn> read =
            ShreddingColumn::decode(readWholeFile(slot.path), formula.text(), formula.digits());
        // A file that decodes for another formula leaves the slot's column unchanged and gives
        // nullptr.
        if (read)
            slot.column = read;
        return read;
    } catch (const std::exception&) {
        // Unreadable is missing: the column is built again.
        return nullptr;
    }
}

std::shared_ptr<const ShreddingColumn> ShreddingColumns::find(int param, const ShreddingFormula& formula)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Slot* slot = slotOf(param);
    return slot ? findLocked(*slot, formula) : nullptr;
}

std::shared_ptr<const ShreddingColumn> ShreddingColumns::obtain(int param, const ShreddingFormula& formula,
                                                                int threads,
                                                                const std::function<bool(int, int)>& progress)
{
    // The mutex is held through any build, so a concurrent find or obtain waits for it.
    std::lock_guard<std::mutex> lock(m_mutex);
    Slot* slot = slotOf(param);
    if (!slot)
        return ShreddingColumn::build(formula, threads, progress);
    if (std::shared_ptr<const ShreddingColumn> known = findLocked(*slot, formula)) {
        // Built while only a reader knew the file: written now that a
        // writer does.
        if (slot->writable && !slot->path.isEmpty() && !QFileInfo::exists(slot->path))
            writeColumn(slot->path, *known);
        return known;
    }
    std::shared_ptr<const ShreddingColumn> built = ShreddingColumn::build(formula, threads, progress);
    if (!built)
        return nullptr;
    slot->column = std::move(built);
    if (!slot->path.isEmpty() && slot->writable)
        writeColumn(slot->path, *slot->column);
    return slot->column;
}

}  // namespace zircon
