#include "stats/ShreddingValueCache.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "stats/FullSetRun.h"
#include "stats/ShreddingProgram.h"

namespace zircon {

using shredding::Instr;
using shredding::Op;

struct ShreddingValueCache::Key {
    // A whole part: its instructions, and where its value (plus `offset`,
    // which makes it 0 or more) stands in the key.
    struct Part {
        std::vector<Instr> code;
        int64_t offset = 0;
        unsigned shift = 0;
    };
    std::vector<Part> parts;
    uint32_t width = 1;  // kRowWidth when the formula reads n5
    size_t depth = 0;
};

struct ShreddingValueCache::AnyTable {
    virtual ~AnyTable() = default;
};

namespace {

constexpr size_t kLanes = 64;
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;  // 2^64 / the golden ratio
// The fifth numbers a row keeps, 0..69; a combination with a larger one is
// evaluated on its own.
constexpr uint32_t kRowWidth = kMainMax + 1;
// A table keeps no more than 16M entries, and after half a million
// combinations one that has had to evaluate more than half of them keeps
// none: its parts tell the runs apart about as finely as n1..n4 do, and
// the rows would only cost memory and lookups.
constexpr size_t kMostKept = size_t{1} << 24;
constexpr uint64_t kJudgedAfter = uint64_t{1} << 19;
constexpr uint32_t kNoEntry = ~uint32_t{0};

// The deepest the stack of a whole part gets.
size_t stackDepth(const std::vector<Instr>& code)
{
    size_t top = 0;
    size_t deepest = 0;
    for (const Instr& in : code) {
        if (in.op == Op::Const || in.op == Op::Load || in.op == Op::LoadNegative)
            ++top;
        else if (shredding::isBinary(in.op))
            --top;
        deepest = std::max(deepest, top);
    }
    return deepest;
}

// The key of a compiled formula: its largest whole parts that read some of
// n1..n4 and none of n5 (those reading neither are the same for the whole
// pass). Every load of n1..n4 lies in one of them. Null when the formula
// is not compiled, its parts do not pack into 64 bits or no two runs can
// share them.
std::shared_ptr<const ShreddingValueCache::Key> keyOf(const ShreddingFormula& formula)
{
    using Key = ShreddingValueCache::Key;
    const shredding::Program* program = formula.program();
    if (program == nullptr || !program->valid)
        return nullptr;
    const std::vector<Instr>& code = program->code;
    const std::optional<shredding::ProgramTree> tree = shredding::programTree(code);
    if (!tree)
        return nullptr;
    const std::vector<shredding::WholeBound> bounds = shredding::wholeBounds(code);
    const auto fifthFree = [&](size_t i) {
        return bounds[i].whole && (tree->reads[i] & shredding::kFifthBit) == 0;
    };
    auto key = std::make_shared<Key>();
    key->width = (tree->reads.back() & shredding::kFifthBit) != 0 ? kRowWidth : 1;
    unsigned bits = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (!fifthFree(i) || tree->reads[i] == 0)
            continue;
        const ptrdiff_t up = tree->parent[i];
        if (up >= 0 && fifthFree(static_cast<size_t>(up)))
            continue;
        // |value| <= magnitude < 2^53.
        const auto magnitude = static_cast<uint64_t>(bounds[i].magnitude);
        const auto width = static_cast<unsigned>(std::bit_width(2 * magnitude));
        if (width == 0)
            continue;  // always 0
        Key::Part part;
        part.code.assign(code.begin() + static_cast<ptrdiff_t>(tree->start[i]),
                         code.begin() + static_cast<ptrdiff_t>(i) + 1);
        part.offset = static_cast<int64_t>(magnitude);
        part.shift = bits;
        bits += width;
        if (bits > 64)
            return nullptr;
        key->depth = std::max(key->depth, stackDepth(part.code));
        key->parts.push_back(std::move(part));
    }
    // Parts that are n1, n2, n3 and n4 themselves, each on its own, tell
    // every run of the full set's order apart: no row would ever be read
    // twice, and the table would only cost its lookups until it gave up.
    unsigned alone = 0;
    for (const Key::Part& part : key->parts) {
        const Instr& only = part.code.front();
        if (part.code.size() == 1 && only.row == 0 && only.pos < kMainCount - 1)
            alone |= 1u << only.pos;
    }
    if (alone == (1u << (kMainCount - 1)) - 1)
        return nullptr;
    return key;
}

using Lanes = std::array<int64_t, kLanes>;

// Adds the values of a whole part for heads[0..count-1] to their keys, in
// 64-bit integers: exact, as the part is below 2^53 at every step.
void addPart(const ShreddingValueCache::Key::Part& part, const TComb* heads, size_t count, const uint8_t* p,
             const uint8_t* t, std::vector<Lanes>& stack, uint64_t* keys)
{
    for (size_t from = 0; from < count; from += kLanes) {
        const size_t m = std::min(kLanes, count - from);
        const TComb* h = heads + from;
        size_t top = 0;  // one past the top
        for (const Instr& in : part.code) {
            switch (in.op) {
            case Op::Const: std::fill_n(stack[top++].begin(), m, static_cast<int64_t>(in.value)); break;
            case Op::Load:
            case Op::LoadNegative: {
                Lanes& r = stack[top++];
                const int64_t sign = in.op == Op::Load ? 1 : -1;
                if (in.row == 0) {
                    for (size_t i = 0; i < m; ++i)
                        r[i] = sign * h[i].n[in.pos];
                } else {
                    std::fill_n(r.begin(), m, sign * (in.row == 1 ? p : t)[in.pos]);
                }
                break;
            }
            case Op::Add:
            case Op::Sub:
            case Op::Mul: {
                const Lanes& b = stack[--top];
                Lanes& a = stack[top - 1];
                if (in.op == Op::Add)
                    for (size_t i = 0; i < m; ++i)
                        a[i] += b[i];
                else if (in.op == Op::Sub)
                    for (size_t i = 0; i < m; ++i)
                        a[i] -= b[i];
                else
                    for (size_t i = 0; i < m; ++i)
                        a[i] *= b[i];
                break;
            }
            case Op::Abs:
                for (size_t i = 0; i < m; ++i)
                    stack[top - 1][i] = std::abs(stack[top - 1][i]);
                break;
            default:  // Sqr: a part holds nothing else
                for (size_t i = 0; i < m; ++i)
                    stack[top - 1][i] *= stack[top - 1][i];
                break;
            }
        }
        for (size_t i = 0; i < m; ++i)
            keys[from + i] |= static_cast<uint64_t>(stack[0][i] + part.offset) << part.shift;
    }
}

// A kept entry: a value (below 10^5) or an answer (0 or 1); the two
// largest of its type mark one not worked out yet and one being worked out
// in this call.
template <class Entry>
constexpr Entry kUnknown = std::numeric_limits<Entry>::max();
template <class Entry>
constexpr Entry kPending = std::numeric_limits<Entry>::max() - 1;

// The entries past the last row that a run's copy may read.
constexpr size_t kRunCopy = 80;

// Copies from[0..n-1] to `to` sixteen bytes at a time: a run is a dozen
// entries on average, too short for a library copy to pay for its call.
// Answers with `room` bytes free at `to` (what follows is written later)
// are copied as five blocks whatever the run's length, with no branch on
// it to mispredict; from[] then needs kRunCopy entries.
template <class Entry>
[[gnu::always_inline]] inline void copyEntries(const Entry* from, size_t n, Entry* to, size_t room)
{
    size_t k = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(Entry) == 1) {
        if (room >= kRunCopy) {
            for (k = 0; k < kRunCopy; k += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
            return;
        }
    }
    for (; k + 16 / sizeof(Entry) <= n; k += 16 / sizeof(Entry))
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
#endif
    for (; k < n; ++k)
        to[k] = from[k];
}

// The entries one thread has met in the pass, and its scratch.
template <class Entry>
struct Table final : ShreddingValueCache::AnyTable {
    using Key = ShreddingValueCache::Key;

    // Open addressing: the key of each slot, and its row + 1 (0: free).
    std::vector<uint64_t> slotKeys;
    std::vector<uint32_t> slotRows;
    uint32_t rows = 0;
    // rows x width, then kRunCopy entries for a run's copy to read past
    // the last row.
    std::vector<Entry> kept;
    // Of each row read by fifth numbers: the lowest fifth number from which
    // every entry up to 69 is known or being worked out (kRowWidth: none).
    std::vector<uint8_t> knownFrom;
    uint64_t seen = 0;
    uint64_t evaluated = 0;
    bool keeps = true;

    // Combinations sharing n1..n4: a run of the full set's order (the fifth
    // numbers rising to 69) or a stretch of equal first four.
    struct Group {
        uint32_t start;
        uint32_t length;
        bool run;
        uint8_t firstFifth;  // kept here so that the list is read once
    };
    std::vector<Group> groups;
    std::vector<TComb> heads;
    std::vector<uint64_t> keys;
    std::vector<Lanes> stack;
    // The combinations worked out in this call: where each goes, the kept
    // entry it fills (kNoEntry: none) and its row, whose combinations share
    // every part of the formula that reads none of n5.
    std::vector<TComb> reps;
    std::vector<uint32_t> repAt;
    std::vector<uint32_t> repEntry;
    std::vector<uint32_t> repRow;
    std::vector<int32_t> repValues;
    std::vector<size_t> rowAt;  // each group's first entry
    // The rows met in this call numbered from 0 as met (the classes handed
    // to the formula stay as few as the rows worked out): the call that
    // last numbered each row, and its number then.
    std::vector<uint32_t> rowCall;
    std::vector<uint32_t> rowClass;
    uint32_t calls = 0;

    uint32_t rowOf(uint64_t key, uint32_t width)
    {
        if (2 * (static_cast<size_t>(rows) + 1) > slotRows.size())
            grow();
        const size_t mask = slotRows.size() - 1;
        const auto shift = static_cast<unsigned>(64 - std::countr_zero(slotRows.size()));
        size_t s = static_cast<size_t>((key * kHashFactor) >> shift);
        while (slotRows[s] != 0) {
            if (slotKeys[s] == key)
                return slotRows[s] - 1;
            s = (s + 1) & mask;
        }
        slotKeys[s] = key;
        slotRows[s] = ++rows;
        const size_t end = static_cast<size_t>(rows) * width;
        kept.resize(end + kRunCopy);
        std::fill(kept.begin() + static_cast<ptrdiff_t>(end - width), kept.begin() + static_cast<ptrdiff_t>(end),
                  kUnknown<Entry>);
        knownFrom.push_back(static_cast<uint8_t>(kRowWidth));
        return rows - 1;
    }

    void grow()
    {
        std::vector<uint64_t> oldKeys = std::move(slotKeys);
        std::vector<uint32_t> oldRows = std::move(slotRows);
        const size_t size = std::max<size_t>(4096, 2 * oldRows.size());
        slotKeys.assign(size, 0);
        slotRows.assign(size, 0);
        const auto shift = static_cast<unsigned>(64 - std::countr_zero(size));
        for (size_t i = 0; i < oldRows.size(); ++i) {
            if (oldRows[i] == 0)
                continue;
            size_t s = static_cast<size_t>((oldKeys[i] * kHashFactor) >> shift);
            while (slotRows[s] != 0)
                s = (s + 1) & (size - 1);
            slotKeys[s] = oldKeys[i];
            slotRows[s] = oldRows[i];
        }
    }

    void addRep(const TComb& c, uint32_t at, uint32_t entry, uint32_t row)
    {
        reps.push_back(c);
        repAt.push_back(at);
        repEntry.push_back(entry);
        repRow.push_back(row);
    }

    void findGroups(const TComb* combs, size_t count)
    {
        groups.clear();
        heads.clear();
        for (size_t i = 0; i < count;) {
            fullsetrun::prefetchAhead(combs + i);
            size_t length = fullsetrun::lengthAt(combs + i, count - i);
            const bool run = length != 0;
            if (!run) {
                length = 1;
                while (i + length < count && std::memcmp(combs[i + length].n.data(), combs[i].n.data(), 4) == 0)
                    ++length;
            }
            groups.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(length), run, combs[i].n[4]});
            heads.push_back(combs[i]);
            i += length;
        }
    }

    // Marks an entry not worked out yet as being worked out by `c`.
    void need(size_t entry, const TComb& c, uint32_t at, uint32_t row)
    {
        if (kept[entry] != kUnknown<Entry>)
            return;
        kept[entry] = kPending<Entry>;
        addRep(c, at, static_cast<uint32_t>(entry), row);
    }

    // out[i] := the entry of combs[i]; `entryOf` turns a value into one.
    // The entries a block needs are worked out first, all in one list, so
    // that the runs of a row met for the first time in the block wait for
    // nothing; then every group takes its entries.
    template <class EntryOf>
    void fill(const Key& key, const ShreddingFormula& formula, const uint8_t* p, const uint8_t* t,
              const TComb* combs, size_t count, Entry* out, const EntryOf& entryOf)
    {
        findGroups(combs, count);
        keys.assign(groups.size(), 0);
        stack.resize(std::max<size_t>(key.depth, 1));
        for (const Key::Part& part : key.parts)
            addPart(part, heads.data(), heads.size(), p, t, stack, keys.data());
        reps.clear();
        repAt.clear();
        repEntry.clear();
        repRow.clear();
        rowAt.resize(groups.size());
        const uint32_t width = key.width;
        for (size_t g = 0; g < groups.size(); ++g) {
            const Group& group = groups[g];
            const uint32_t row = rowOf(keys[g], width);
            const size_t base = static_cast<size_t>(row) * width;
            rowAt[g] = base;
            const TComb* c = combs + group.start;
            if (width == 1) {
                // The formula reads none of n5: one entry for the group.
                need(base, c[0], group.start, row);
                continue;
            }
            if (group.run) {
                // Its fifth numbers run from the first up to 69: those below
                // the row's known part are needed.
                const unsigned first = group.firstFifth;
                for (unsigned fifth = first; fifth < knownFrom[row]; ++fifth)
                    need(base + fifth, c[fifth - first], group.start + fifth - first, row);
                knownFrom[row] = std::min(knownFrom[row], static_cast<uint8_t>(first));
                continue;
            }
            for (uint32_t k = 0; k < group.length; ++k) {
                const uint32_t fifth = c[k].n[4];
                if (fifth < kRowWidth)
                    need(base + fifth, c[k], group.start + k, row);
                else
                    addRep(c[k], group.start + k, kNoEntry, row);  // evaluated on its own
            }
        }
        if (!reps.empty()) {
            repValues.resize(reps.size());
            // The parts that read none of n5 once per row met.
            rowCall.resize(rows, 0);
            rowClass.resize(rows, 0);
            ++calls;
            uint32_t classes = 0;
            for (uint32_t& row : repRow) {
                if (rowCall[row] != calls) {
                    rowCall[row] = calls;
                    rowClass[row] = classes++;
                }
                row = rowClass[row];
            }
            formula.valuesByClass(reps.data(), reps.size(), p, t, repRow.data(), repValues.data());
            for (size_t k = 0; k < reps.size(); ++k)
                if (repEntry[k] != kNoEntry)
                    kept[repEntry[k]] = entryOf(repValues[k]);
        }
        for (size_t g = 0; g < groups.size(); ++g) {
            const Group& group = groups[g];
            const Entry* row = kept.data() + rowAt[g];
            const TComb* c = combs + group.start;
            Entry* to = out + group.start;
            if (width == 1) {
                std::fill_n(to, group.length, row[0]);
            } else if (group.run) {
                // From its first fifth number up to 69.
                copyEntries(row + group.firstFifth, group.length, to, count - group.start);
            } else {
                for (uint32_t k = 0; k < group.length; ++k)
                    if (c[k].n[4] < kRowWidth)
                        to[k] = row[c[k].n[4]];
            }
        }
        // Last, as a run's copy may have written past its end.
        for (size_t k = 0; k < reps.size(); ++k)
            if (repEntry[k] == kNoEntry)
                out[repAt[k]] = entryOf(repValues[k]);
        seen += count;
        evaluated += reps.size();
        if (kept.size() > kMostKept || (seen >= kJudgedAfter && 2 * evaluated > seen)) {
            keeps = false;
            kept = {};
            knownFrom = {};
            slotKeys = {};
            slotRows = {};
            rowCall = {};
            rowClass = {};
        }
    }
};

}  // namespace

ShreddingValueCache::ShreddingValueCache(ShreddingFormula formula, const uint8_t* p, const uint8_t* t)
    : m_formula(std::move(formula)), m_key(keyOf(m_formula))
{
    if (p != nullptr)
        std::copy_n(p, kMainCount, m_p.begin());
    if (t != nullptr)
        std::copy_n(t, kMainCount, m_t.begin());
}

ShreddingValueCache::ShreddingValueCache(ShreddingFormula formula, const uint8_t* p, const uint8_t* t,
                                         std::vector<uint64_t> selected)
    : ShreddingValueCache(std::move(formula), p, t)
{
    m_selected = std::move(selected);
    m_answers = true;
}

ShreddingValueCache::~ShreddingValueCache() = default;

bool ShreddingValueCache::keeps() const
{
    return m_key != nullptr;
}

std::unique_ptr<ShreddingValueCache::AnyTable> ShreddingValueCache::take() const
{
    {
        const std::lock_guard<std::mutex> lock(m_idleMutex);
        if (!m_idle.empty()) {
            std::unique_ptr<AnyTable> table = std::move(m_idle.back());
            m_idle.pop_back();
            return table;
        }
    }
    if (m_answers)
        return std::make_unique<Table<uint8_t>>();
    return std::make_unique<Table<uint32_t>>();
}

// A table is given back only after its call went through: one that an
// exception left with entries marked as being worked out is dropped.
void ShreddingValueCache::giveBack(std::unique_ptr<AnyTable> table) const
{
    const std::lock_guard<std::mutex> lock(m_idleMutex);
    m_idle.push_back(std::move(table));
}

namespace {

// Hands the list to a table a piece at a time, so that its scratch stays
// small and a place within the piece fits 32 bits; once the table gives up
// keeping, `direct(from, n)` answers the rest.
template <class Entry, class EntryOf, class Direct>
void keepOrEvaluate(Table<Entry>& table, const ShreddingValueCache::Key& key, const ShreddingFormula& formula,
                    const uint8_t* p, const uint8_t* t, const TComb* combs, size_t count, Entry* out,
                    const EntryOf& entryOf, const Direct& direct)
{
    constexpr size_t kPiece = size_t{1} << 20;
    for (size_t from = 0; from < count; from += kPiece) {
        const size_t n = std::min(kPiece, count - from);
        if (table.keeps)
            table.fill(key, formula, p, t, combs + from, n, out + from, entryOf);
        else
            direct(from, n);
    }
}

}  // namespace

void ShreddingValueCache::values(const TComb* combs, size_t count, int32_t* out) const
{
    const auto direct = [&](size_t from, size_t n) {
        m_formula.values(combs + from, n, m_p.data(), m_t.data(), out + from);
    };
    if (!m_key || m_answers) {
        direct(0, count);
        return;
    }
    std::unique_ptr<AnyTable> any = take();
    keepOrEvaluate(static_cast<Table<uint32_t>&>(*any), *m_key, m_formula, m_p.data(), m_t.data(), combs, count,
                   reinterpret_cast<uint32_t*>(out), [](int32_t v) { return static_cast<uint32_t>(v); }, direct);
    giveBack(std::move(any));
}

void ShreddingValueCache::answers(const TComb* combs, size_t count, uint8_t* matched) const
{
    const auto answerOf = [this](int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        return static_cast<uint8_t>((v >> 6) < m_selected.size() ? m_selected[v >> 6] >> (v & 63) & 1 : 0);
    };
    const auto direct = [&](size_t from, size_t n) {
        std::vector<int32_t> values(n);
        m_formula.values(combs + from, n, m_p.data(), m_t.data(), values.data());
        for (size_t i = 0; i < n; ++i)
            matched[from + i] = answerOf(values[i]);
    };
    if (!m_key || !m_answers) {
        direct(0, count);
        return;
    }
    std::unique_ptr<AnyTable> any = take();
    keepOrEvaluate(static_cast<Table<uint8_t>&>(*any), *m_key, m_formula, m_p.data(), m_t.data(), combs, count,
                   matched, answerOf, direct);
    giveBack(std::move(any));
}

}  // namespace zircon
