/*
 * Turns a line's active filters into numbered variants without storing the variants. The
 * constructor reads each filter's window lengths and, for expanding modes, its values into a
 * FilterChoices, and keeps each filter's list text. It also multiplies the per-filter counts with
 * saturation and refuses a line over the limit. at() splits an index into one digit per filter
 * through choices(), and part() builds a TFilterPart from each digit: the length index is the high
 * part of a digit, the value index the low part. GenerateVariants walks every index in order, and
 * the text functions render parts in the variant-text form.
 */
#include "scripts/FilterVariants.h"

#include <QStringList>

#include "core/Error.h"
#include "core/Format.h"
#include "core/IntList.h"
#include "core/Tr.h"
#include "stats/SelectionModes.h"
#include "stats/TStatList.h"

namespace zircon {

namespace {

// The list modes whose value list is written back normalised; the other
// list-taking modes (LNO among them) keep the text as written.
bool conditionNormalisesList(int condition)
{
    switch (condition) {
    case ModeLDV: case ModeLDP: case ModeDDV: case ModeDDP: case ModeCDV: case ModeCDP: case ModeLVA:
        return true;
    default:
        return false;
    }
}

QString badFilterText(const TFilterItem& filter, const TStatList& list)
{
    // Shared by every rejection in filterChoices, so each one names the offending filter the same
    // way.
    return fmt(tr("Некорректное описание фильтра: %s!"), FilterItemText(filter, list));
}

// The window-length list of the method word: what follows its ":" (the item
// keeps it only for a known method; an unknown one still has its lengths).
QString lengthsText(const TFilterItem& filter)
{
    // A known method keeps its lengths in windowLengths; otherwise they are taken from methodText
    // after the first ':', so "XYZ: 5-7" yields "5-7".
    if (filter.method >= 0)
        return filter.windowLengths;
    return filter.methodText.section(u':', 1).trimmed();
}

uint64_t saturatingProduct(uint64_t a, uint64_t b)
{
    // Tests for overflow without overflowing: a*b exceeds UINT64_MAX exactly when b > UINT64_MAX /
    // a, and a zero factor gives 0. Saturating keeps a huge line reported as too big instead of
    // wrapping to a small count.
    if (a != 0 && b > UINT64_MAX / a)
        return UINT64_MAX;
    return a * b;
}

}  // namespace

int TFilterVar::activeCount() const
{
    int n = 0;
    for (const TFilterPart& p : parts)
        n += p.active ? 1 : 0;
    return n;
}

bool conditionExpandsValues(int condition)
{
    return (condition >= 1 && condition <= 4) || (condition >= 7 && condition <= 10)
        || (condition >= 13 && condition <= 16) || (condition >= 19 && condition <= 30);
}

uint64_t FilterChoices::count() const
{
    // A mode that does not expand values still counts once per length: 3 lengths and 4 values give
    // 12, while 3 lengths and no values give 3.
    const uint64_t perLength = values.empty() ? 1 : static_cast<uint64_t>(values.size());
    return saturatingProduct(static_cast<uint64_t>(lengths.size()), perLength);
}

FilterChoices filterChoices(const TFilterItem& filter, const TStatList& list)
{
    FilterChoices c;
    const TIntArray lengths = ParseIntSpec(lengthsText(filter));
    // A window must hold a draw: a length below 1 would make every table
    // empty, and every filter of it delete or keep nothing without a word.
    for (int32_t n : lengths)
        if (n < 1)
            throw Error(badFilterText(filter, list));
    // An empty spec would make count() 0, and then the whole line would have no variants.
    if (lengths.empty())
        throw Error(badFilterText(filter, list));
    c.lengths.assign(lengths.begin(), lengths.end());
    // Condition 0 takes no value list. Any other condition must name at least one value, but only
    // expanding modes keep the parsed values as separate choices.
    if (filter.condition > 0) {
        const TIntArray values = ParseIntSpec(filter.conditionValue);
        if (values.empty())
            throw Error(badFilterText(filter, list));
        if (conditionExpandsValues(filter.condition))
            c.values.assign(values.begin(), values.end());
    }
    return c;
}

QString tooManyVariantsText(const QString& reason)
{
    return tr("Вы задали слишком много вариантов фильтров - программа не сможет обработать их все!\r"
              "Пожалуйста, уменьшите в каждом из фильтров количество вариантов длины выборки и глубины, а затем "
              "повторите попытку.")
        + QStringLiteral("\r\r") + reason;
}

FilterVariants::FilterVariants(const std::vector<TFilterItem>& filters, const TStatList& list)
{
    for (const TFilterItem& f : filters) {
        // Inactive filters are dropped here, so filter index d everywhere below means the d-th
        // active filter in line order.
        if (!f.active)
            continue;
        // At most kFilterPartCount active filters are taken; any later ones are ignored rather
        // than rejected.
        if (m_filters.size() == static_cast<size_t>(kFilterPartCount))
            break;
        m_filters.push_back(f);
        // The three vectors grow together so that index d names the same filter in each; if
        // filterChoices throws, the constructor fails.
        m_choices.push_back(filterChoices(f, list));
        QString listText = f.conditionValue;
        // The normalising list modes store the parsed list rewritten as comma-joined decimals; the
        // other modes keep the text exactly as typed.
        if (f.condition > 0 && conditionNormalisesList(f.condition))
            listText = IntListText(ParseIntSpec(f.conditionValue), QStringLiteral(","));
        m_lists.push_back(listText);
    }
    // With no active filters m_count stays 0, so callers iterate over nothing.
    if (m_filters.empty())
        return;
    uint64_t count = 1;
    // For example, counts of 100, 100 and 101 give 1010000, which exceeds kMaxFilterVariants and
    // throws.
    for (const FilterChoices& c : m_choices)
        count = saturatingProduct(count, c.count());
    if (count > kMaxFilterVariants)
        throw Error(tooManyVariantsText(
            fmt(tr("Вариантов фильтров: %s, допускается не более %d."),
                count == UINT64_MAX ? QStringLiteral(">18446744073709551615") : QString::number(count),
                static_cast<int>(kMaxFilterVariants))));
    m_count = count;
}

std::array<uint32_t, kFilterPartCount> FilterVariants::choices(uint64_t index) const
{
    // Digits of the slots beyond filterCount() stay 0.
    std::array<uint32_t, kFilterPartCount> digits{};
    // This is a mixed-radix split starting from the last filter, the least significant digit. With
    // counts 2 and 3, index 4 gives digit 1 = 4 % 3 = 1, then 4 / 3 = 1 and digit 0 = 1 % 2 = 1.
    // Each base is at least 1 because filterChoices rejects empty length lists.
    for (int d = filterCount() - 1; d >= 0; --d) {
        const uint64_t base = m_choices[static_cast<size_t>(d)].count();
        digits[static_cast<size_t>(d)] = static_cast<uint32_t>(index % base);
        index /= base;
    }
    return digits;
}

TFilterPart FilterVariants::part(int filter, uint32_t choice) const
{
    const TFilterItem& f = m_filters[static_cast<size_t>(filter)];
    const FilterChoices& c = m_choices[static_cast<size_t>(filter)];
    // Copies every field from the filter item except the window length and the value, which depend
    // on the choice.
    TFilterPart p;
    p.active = true;
    p.method = f.method;
    p.methodText = f.methodText;
    p.sortColumn = f.sortColumn;
    p.bottomUp = f.bottomUp;
    p.multiSelect = f.multiSelect;
    p.keep = f.keep;
    p.condition = f.condition;
    p.ownWeights = f.ownWeights;
    p.weights = f.weights;
    p.stopRule = f.stopRule;
    p.stopValue = f.stopValue;
    // In a non-expanding mode the choice indexes the lengths alone. The engine receives the whole
    // stored list text, while the display keeps the list as typed.
    if (c.values.empty()) {
        p.windowLength = c.lengths[choice];
        p.conditionValue = m_lists[static_cast<size_t>(filter)];
        p.displayValue = f.conditionValue;
    } else {
        // The choice is the length index times the number of values plus the value index, so
        // lengths vary slower: with 2 values, choice 3 gives length 1 and value 1.
        const size_t perLength = c.values.size();
        p.windowLength = c.lengths[choice / perLength];
        p.conditionValue = QString::number(c.values[choice % perLength]);
        p.displayValue = p.conditionValue;
    }
    return p;
}

TFilterVar FilterVariants::at(uint64_t index) const
{
    TFilterVar v;
    const auto digits = choices(index);
    // Slots past the active filters keep a default part whose active flag is false.
    for (int d = 0; d < filterCount(); ++d)
        v.parts[static_cast<size_t>(d)] = part(d, digits[static_cast<size_t>(d)]);
    return v;
}

std::vector<TFilterVar> GenerateVariants(const std::vector<TFilterItem>& filters, const TStatList& list)
{
    const FilterVariants variants(filters, list);
    std::vector<TFilterVar> out;
    // The constructor caps count() at kMaxFilterVariants, so this reserve is bounded; a line
    // without filters gives an empty vector.
    out.reserve(static_cast<size_t>(variants.count()));
    for (uint64_t i = 0; i < variants.count(); ++i)
        out.push_back(variants.at(i));
    return out;
}

QString filterPartText(const TFilterPart& part, const TStatList& list)
{
    QString t;
    // Three letters encode the flags: B or T for bottomUp, M or S for multiSelect, and F or D for
    // keep.
    t += part.bottomUp ? u'B' : u'T';
    t += part.multiSelect ? u'M' : u'S';
    t += part.keep ? u'F' : u'D';
    t += u'#';
    // A method index outside the registry falls back to the word of methodText before its ':'.
    t += part.method >= 0 && part.method < list.Count() ? list.ItemCode(part.method)
                                                         : part.methodText.section(u':', 0, 0).trimmed();
    t += u':' + QString::number(part.windowLength);
    // displayValue is the single threshold in an expanding mode and the typed list otherwise.
    t += u'#' + selectionModeCode(part.condition) + u':' + part.displayValue;
    t += u'#' + stopModeCode(part.stopRule) + u':' + QString::number(part.stopValue);
    // Weights appear only for a part with its own: three coefficients and two flags written as 1
    // or 0, all joined by ':'.
    if (part.ownWeights) {
        const TWeightCoefs& w = part.weights;
        t += u'#';
        t += QStringList{filterCoefText(w.CountCoef), filterCoefText(w.DeviationCoef), filterCoefText(w.DepthCoef),
                         w.UsePercents ? QStringLiteral("1") : QStringLiteral("0"),
                         w.UseAbsValues ? QStringLiteral("1") : QStringLiteral("0")}
                 .join(u':');
    }
    return t;
}

QString VariantText(const TFilterVar& variant, const TStatList& list)
{
    QStringList texts;
    // Inactive parts are skipped, so a variant with one filter gives a text without " + ".
    for (const TFilterPart& p : variant.parts)
        if (p.active)
            texts.append(filterPartText(p, list));
    return texts.join(QStringLiteral(" + "));
}

}  // namespace zircon
