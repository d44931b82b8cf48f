#include "workbench/CombGeneration.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

#include "core/Enumeration.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Tr.h"

namespace zircon {
namespace {

// Enumerates the full set into the list, keeping the combinations that pass.
template <class Keep>
void enumerateInto(CombList& list, Keep keep)
{
    TComb* const out = list.data();
    const size_t capacity = list.capacity();
    size_t n = 0;
    const bool complete = forEachComb([&](const TComb& c) {
        if (!keep(c))
            return true;
        if (n == capacity)
            return false;
        out[n++] = c;
        return true;
    });
    list.setCount(n);
    if (!complete)
        throw Error(combListFullText(capacity));
}

}  // namespace

namespace {

// Reads the words of the parameter into `mine`; stops at the first word that
// is not an integer and returns it.
std::optional<MyNumbersTypo> readMyNumbers(const QString& parameter, std::bitset<256>& mine)
{
    static const QRegularExpression word(QStringLiteral("[^,;]+"));
    for (auto it = word.globalMatch(parameter); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString raw = m.captured();
        const QString text = raw.trimmed();
        if (text.isEmpty())
            continue;
        // A word that is no number is a typo: taken as nothing it would
        // quietly build another list than the one the user asked for.
        const std::optional<int32_t> v = parseIntStrict(text);
        if (!v) {
            qsizetype lead = 0;
            while (raw[lead].isSpace())
                ++lead;
            return MyNumbersTypo{m.capturedStart() + lead, text.size(),
                                 fmt(tr("\"%s\" в списке моих чисел не является числом. Числа разделяются \",\" или \";\"."),
                                     text)};
        }
        if (*v >= 0 && *v <= 255)
            mine.set(static_cast<size_t>(*v));
    }
    return std::nullopt;
}

}  // namespace

std::bitset<256> parseMyNumbers(const QString& parameter)
{
    std::bitset<256> mine;
    if (const std::optional<MyNumbersTypo> typo = readMyNumbers(parameter, mine))
        throw Error(typo->reason);
    return mine;
}

std::optional<MyNumbersTypo> findMyNumbersTypo(const QString& parameter)
{
    std::bitset<256> mine;
    return readMyNumbers(parameter, mine);
}

CombsReadResult GenerateCombs(CombList& list, uint8_t mode, const QString& parameter)
{
    if (mode == static_cast<uint8_t>(GenerationMode::File))
        return LoadCombsFile(parameter, list);

    // The numbers are read before the list is touched: a text that does not
    // read leaves the list as it was.
    std::array<bool, kMainMax + 1> mine{};
    if (mode >= static_cast<uint8_t>(GenerationMode::AnyOfMine) &&
        mode <= static_cast<uint8_t>(GenerationMode::NoneOfMine)) {
        const std::bitset<256> numbers = parseMyNumbers(parameter);
        for (int v = 1; v <= kMainMax; ++v)
            mine[static_cast<size_t>(v)] = numbers.test(static_cast<size_t>(v));
    }
    list.clear();
    auto mineCount = [&mine](const TComb& c) {
        return mine[c.n[0]] + mine[c.n[1]] + mine[c.n[2]] + mine[c.n[3]] + mine[c.n[4]];
    };

    switch (static_cast<GenerationMode>(mode)) {
    case GenerationMode::AnyOfMine:
        enumerateInto(list, [&](const TComb& c) { return mineCount(c) > 0; });
        break;
    case GenerationMode::OnlyMine:
        enumerateInto(list, [&](const TComb& c) { return mineCount(c) == kMainCount; });
        break;
    case GenerationMode::NoneOfMine:
        enumerateInto(list, [&](const TComb& c) { return mineCount(c) == 0; });
        break;
    default:
        // The whole set in one go, straight into the reserved block.
        if (list.capacity() < static_cast<size_t>(kFullSetSize)) {
            enumerateInto(list, [](const TComb&) { return true; });
        } else {
            fillFullSet(list.data());
            list.setCount(static_cast<size_t>(kFullSetSize));
        }
        break;
    }
    CombsReadResult result;
    result.combinations = list.count();
    return result;
}

}  // namespace zircon
