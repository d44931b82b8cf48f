// Filter texts as the filter dialog and the script files keep them: every
// field read stays in its range, and the canonical text of an item with a
// method word is canonical: it reads back to an item that writes the same
// text again. (An empty word between two "#" is skipped on reading, so an
// item without a method word has no text that keeps its fields in place.)
#include <cmath>

#include "fuzz/FuzzCheck.h"
#include "stats/SelectionModes.h"
#include "stats/TStatList.h"
#include "support/DefaultRegistry.h"
#include "workbench/FilterItem.h"

using namespace zircon;

namespace {

const TStatList& registry()
{
    return test::defaultRegistry();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const TStatList& list = registry();
    const TFilterItem item = ParseFilterItem(text, list);
    FUZZ_CHECK(item.method >= -1 && item.method < list.Count());
    FUZZ_CHECK(item.condition < kSelectionModeCount);
    FUZZ_CHECK(item.stopRule < kStopModeCount);

    const QString canonical = FilterItemText(item, list);
    FUZZ_CHECK(item.active || canonical.isEmpty());
    if (!item.methodText.isEmpty()) {
        const TFilterItem reread = ParseFilterItem(canonical, list);
        FUZZ_CHECK(FilterItemText(reread, list) == canonical);
    }

    // A coefficient's text reads back to the same number.
    const double coef = parseFilterCoef(text);
    FUZZ_CHECK(!std::isfinite(coef) || parseFilterCoef(filterCoefText(coef)) == coef);
    return 0;
}
