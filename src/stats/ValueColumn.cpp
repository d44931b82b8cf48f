#include "stats/ValueColumn.h"

#include <cstring>
#include <stdexcept>
#include <unordered_map>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define ZIRCON_COLUMN_SHUFFLE 1
#endif

#include "core/HugePages.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

// A list of values by its contents: the count and the keys in order.
uint64_t keyListHash(const KeyList& keys)
{
    uint64_t h = 0xcbf29ce484222325ULL ^ static_cast<uint64_t>(keys.count);
    for (const TStatKey& k : keys) {
        h ^= k.raw;
        h *= 0x100000001b3ULL;
        h ^= h >> 29;
    }
    return h;
}

bool sameKeys(const KeyList& a, const KeyList& b)
{
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.keys[static_cast<size_t>(i)].raw != b.keys[static_cast<size_t>(i)].raw)
            return false;
    return true;
}

}  // namespace

#ifdef ZIRCON_COLUMN_SHUFFLE
namespace shuffle {

// A column of at most 16 numbers: sixteen answers at a time by one byte
// shuffle of the answer table (SSSE3's pshufb; every number is below 16, so
// it picks the number's own entry). Each lookup has a plain version beside
// it, and the loader picks the one the CPU runs, as for target_clones.
// They stand outside the file's anonymous namespace: clang counts a call to
// a multiversioned function of internal linkage against its default version
// only, and would call the others unused.
__attribute__((target("ssse3"))) void lookupSmall(const uint8_t* table16, const uint8_t* col, size_t n,
                                                  uint8_t* out)
{
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table16));
    size_t k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m128i numbers = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_shuffle_epi8(table, numbers));
    }
    for (; k < n; ++k)
        out[k] = table16[col[k]];
}

__attribute__((target("default"))) void lookupSmall(const uint8_t* table16, const uint8_t* col, size_t n,
                                                    uint8_t* out)
{
    for (size_t k = 0; k < n; ++k)
        out[k] = table16[col[k]];
}

// The same for 64 positions, as bits: an answer of 1 becomes the byte's top
// bit, which the byte mask gathers. The shift is by 16-bit lanes, but bit 0
// of each byte lands on that byte's bit 7 all the same, and no other bit
// reaches a bit 7.
__attribute__((target("ssse3"))) uint64_t lookupSmallWord(const uint8_t* table16, const uint8_t* col)
{
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table16));
    uint64_t word = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i numbers = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + k));
        const __m128i answers = _mm_slli_epi16(_mm_shuffle_epi8(table, numbers), 7);
        word |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(answers)) & 0xFFFFu) << k;
    }
    return word;
}

__attribute__((target("default"))) uint64_t lookupSmallWord(const uint8_t* table16, const uint8_t* col)
{
    uint64_t word = 0;
    for (unsigned k = 0; k < 64; ++k)
        word |= uint64_t{table16[col[k]]} << k;
    return word;
}
}  // namespace shuffle
#endif

bool ValueColumn::columnable(const TStatList& list, int item, const TCustomStat& stat)
{
    return item >= 0 && item < list.Count() && list.HasNorm(item) && stat.prefetchByKeys();
}

std::unique_ptr<ValueColumn> ValueColumn::build(const TCustomStat& stat, const TComb* combs, size_t count)
{
    auto column = std::unique_ptr<ValueColumn>(new ValueColumn());
    column->m_universe = combs;
    column->m_size = count;
    // Most methods have at most 256 distinct lists: the numbers go straight
    // into the one-byte column (advised before the first touch, which then
    // maps huge pages), and into a two-byte one only once a 257th appears.
    std::vector<uint8_t>& narrow = column->m_narrow;
    std::vector<uint16_t>& wide = column->m_wide;
    narrow.reserve(count);
    adviseHugePages(narrow.data(), count);
    narrow.resize(count);
    bool isWide = false;
    const auto put = [&](size_t i, uint32_t number) {
        if (isWide)
            wide[i] = static_cast<uint16_t>(number);
        else
            narrow[i] = static_cast<uint8_t>(number);
    };
    std::vector<KeyList> lists;
    std::unordered_map<uint64_t, uint32_t> byHash;
    KeyList keys;
    // Neighbouring combinations often share their values: the last number
    // found is tried first.
    uint32_t last = UINT32_MAX;
    for (size_t i = 0; i < count; ++i) {
        const auto& n = combs[i].n;
        if (!(n[0] < n[1] && n[1] < n[2] && n[2] < n[3] && n[3] < n[4]))
            return nullptr;
        keys.count = 0;
        stat.CombKeys(combs[i].n.data(), keys);
        if (last != UINT32_MAX && sameKeys(keys, lists[last])) {
            put(i, last);
            continue;
        }
        const uint64_t h = keyListHash(keys);
        auto [it, added] = byHash.try_emplace(h, static_cast<uint32_t>(lists.size()));
        if (added) {
            if (lists.size() == kMaxDistinct)
                return nullptr;
            if (lists.size() == 256 && !isWide) {
                wide.reserve(count);
                adviseHugePages(wide.data(), count * sizeof(uint16_t));
                wide.resize(count);
                for (size_t k = 0; k < i; ++k)
                    wide[k] = narrow[k];
                std::vector<uint8_t>().swap(narrow);
                isWide = true;
            }
            lists.push_back(keys);
            column->m_reps.push_back(combs[i]);
        } else if (!sameKeys(keys, lists[it->second])) {
            // Two lists with one hash: rare enough that the method simply
            // goes without a column.
            return nullptr;
        }
        last = it->second;
        put(i, last);
    }
    return column;
}

std::vector<uint8_t> ValueColumn::answers(TCustomStat& stat, const TStatDrawArray& selected, int end, bool sorted,
                                          bool exclude) const
{
    // Room for every number a column of this width can hold, so a lookup
    // never leaves the table.
    std::vector<uint8_t> out(m_narrow.empty() ? kMaxDistinct : 256, 0);
    for (size_t v = 0; v < m_reps.size(); ++v)
        out[v] = stat.CombMatches(m_reps[v], selected, end, sorted, exclude) ? 1 : 0;
    return out;
}

void ValueColumn::match(const uint8_t* answers, size_t from, size_t count, uint8_t* matched) const
{
#ifdef ZIRCON_COLUMN_SHUFFLE
    if (!m_narrow.empty() && m_reps.size() <= 16) {
        shuffle::lookupSmall(answers, m_narrow.data() + from, count, matched);
        return;
    }
#endif
    if (!m_narrow.empty()) {
        const uint8_t* col = m_narrow.data() + from;
        for (size_t k = 0; k < count; ++k)
            matched[k] = answers[col[k]];
    } else {
        const uint16_t* col = m_wide.data() + from;
        for (size_t k = 0; k < count; ++k)
            matched[k] = answers[col[k]];
    }
}

uint64_t ValueColumn::matchWord(const uint8_t* answers, size_t from) const
{
#ifdef ZIRCON_COLUMN_SHUFFLE
    if (!m_narrow.empty() && m_reps.size() <= 16)
        return shuffle::lookupSmallWord(answers, m_narrow.data() + from);
#endif
    uint64_t word = 0;
    if (!m_narrow.empty()) {
        const uint8_t* col = m_narrow.data() + from;
        for (unsigned k = 0; k < 64; ++k)
            word |= uint64_t{answers[col[k]]} << k;
    } else {
        const uint16_t* col = m_wide.data() + from;
        for (unsigned k = 0; k < 64; ++k)
            word |= uint64_t{answers[col[k]]} << k;
    }
    return word;
}

void ColumnCombFilter::match(const TComb* combs, size_t count, uint8_t* matched) const
{
    if (!m_column.covers(combs, count))
        throw std::logic_error("ColumnCombFilter: the block lies outside the column's list");
    m_column.match(m_answers.data(), static_cast<size_t>(combs - m_column.universe()), count, matched);
}

}  // namespace zircon
