// The formula language of the shredding methods. The first byte chooses the
// digits kept, the next fifteen the numbers of the three draws (0 for a draw
// that is missing), the rest is the formula. The prepared formula gives the
// values of the text replaced and evaluated afresh, each value lies in
// 0 .. 10^digits - 1, and a formula that does not read the earlier draws
// does not depend on them.
#include <array>

#include "core/Lottery.h"
#include "fuzz/FuzzCheck.h"
#include "stats/ShreddingFormula.h"

using namespace zircon;

namespace {

constexpr size_t kHeader = 1 + 3 * kMainCount;
// Longer formulas only slow the search down.
constexpr size_t kMaxFormula = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader || size - kHeader > kMaxFormula)
        return 0;
    const int digits = data[0] % 10;
    std::array<std::array<uint8_t, kMainCount>, 3> rows{};
    for (size_t r = 0; r < 3; ++r)
        for (size_t i = 0; i < kMainCount; ++i)
            rows[r][i] = static_cast<uint8_t>(data[1 + r * kMainCount + i] % (kMainMax + 1));
    const QString text = fuzz::textOf(data + kHeader, size - kHeader);

    const ShreddingFormula formula(text, digits);
    const uint8_t* n = rows[0].data();
    const uint8_t* p = rows[1].data();
    const uint8_t* t = rows[2].data();
    const int32_t value = formula.value(n, p, t);
    int32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    FUZZ_CHECK(value >= 0 && value < scale);
    FUZZ_CHECK(value == EvalCombFormula(n, p, t, digits, text));
    FUZZ_CHECK(formula.usesPreviousDraws() == formulaUsesPreviousDraws(text));

    if (!formula.usesPreviousDraws()) {
        const std::array<uint8_t, kMainCount> other{1, 2, 3, 4, 5};
        FUZZ_CHECK(formula.value(n, other.data(), nullptr) == value);
    }
    return 0;
}
