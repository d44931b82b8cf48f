#pragma once
// The variants of a script line: each filter of the line holds a list of
// window lengths and, for most selection modes, a list of threshold values;
// a variant fixes one of each for every filter. Filter 1 varies slowest, and
// within a filter the window length before the value, so neighbouring
// variants share their first filters (the engine keeps the work of a shared
// beginning).
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "stats/ConfigData.h"
#include "workbench/FilterItem.h"

namespace zircon {

class TStatList;

inline constexpr int kFilterPartCount = 7;
// Variants a line may have. Far beyond any script a user runs; it keeps a
// slip such as "1-100000;1" in three filters from claiming all the memory.
inline constexpr uint64_t kMaxFilterVariants = 1000000;

// One filter of one variant: the filter with its window length and, where
// the mode tests one threshold, that threshold fixed.
struct TFilterPart {
    bool active = false;
    int method = -1;          // the registry item; -1 when the code names none
    QString methodText;       // the method word as written (for an unknown code)
    int32_t windowLength = 0;
    int32_t sortColumn = 0;
    bool bottomUp = false;
    bool multiSelect = false;
    bool keep = false;
    uint8_t condition = 0;
    QString conditionValue;   // the threshold, or the list written as decimals joined by ","
    QString displayValue;     // the value as the variant text shows it
    bool ownWeights = false;
    TWeightCoefs weights{0, 0, 0, false, false};
    uint8_t stopRule = 0;
    int32_t stopValue = 0;

    friend bool operator==(const TFilterPart&, const TFilterPart&) = default;
};

// The seven parts of a variant: the active ones first, in line order.
struct TFilterVar {
    std::array<TFilterPart, kFilterPartCount> parts;
    int activeCount() const;
};

// Whether a selection mode tests one threshold at a time (each value of the
// list is a variant of its own) rather than the whole list at once.
bool conditionExpandsValues(int condition);

// The window lengths and values of one filter, read and checked. Throws
// Error "Некорректное описание фильтра: %s!" (the filter in canonical form)
// when the length list is empty or holds a length below 1, or when a filter
// with a condition has an empty value list.
struct FilterChoices {
    std::vector<int32_t> lengths;
    std::vector<int32_t> values;  // empty for LNO
    // Variants this filter contributes: lengths x (values when the mode
    // expands them, else 1).
    uint64_t count() const;
};
FilterChoices filterChoices(const TFilterItem& filter, const TStatList& list);

// "Вы задали слишком много вариантов фильтров - программа не сможет
// обработать их все!\rПожалуйста, уменьшите ..." with the reason after
// "\r\r".
QString tooManyVariantsText(const QString& reason);

// The variants of a line's filters (the active ones, in line order), counted
// when made and built one at a time on demand, in generation order: variant
// i is read from i as a number whose digits are the filters' choices, filter
// 1 the most significant, so nothing but the choices is held however many
// variants there are.
class FilterVariants {
public:
    FilterVariants() = default;
    // Reads every filter's choices (filterChoices, which throws) and refuses
    // more than kMaxFilterVariants variants with tooManyVariantsText (the
    // count as the reason).
    FilterVariants(const std::vector<TFilterItem>& filters, const TStatList& list);

    // 0 for a line without filters.
    uint64_t count() const { return m_count; }
    int filterCount() const { return static_cast<int>(m_filters.size()); }

    // Variant `index` (0-based).
    TFilterVar at(uint64_t index) const;
    // Its choice for each filter (0-based within the filter's choices);
    // variants with the same first k choices share their first k parts.
    std::array<uint32_t, kFilterPartCount> choices(uint64_t index) const;

private:
    TFilterPart part(int filter, uint32_t choice) const;

    std::vector<TFilterItem> m_filters;
    std::vector<FilterChoices> m_choices;
    std::vector<QString> m_lists;  // a list condition's value text: the parsed list joined by ","
    uint64_t m_count = 0;
};

// Every variant, in generation order (for small lines and the tests).
std::vector<TFilterVar> GenerateVariants(const std::vector<TFilterItem>& filters, const TStatList& list);

// One part as the variant text writes it: «BMF#NUMS:100#LMV:2#SF:0», with
// "#" and the coefficients when the part has its own.
QString filterPartText(const TFilterPart& part, const TStatList& list);
// The active parts' texts joined by " + ".
QString VariantText(const TFilterVar& variant, const TStatList& list);

}  // namespace zircon
