// Prefetch files: a file taken as plausible has its records in ascending key
// order with a trailer that agrees with them, and encodes back to exactly
// its own bytes (the format has no byte without meaning).
#include "fuzz/FuzzCheck.h"
#include "stats/Prefetch.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<PrefetchSource> source = decodePrefetch(bytes);
    if (!source)
        return 0;
    FUZZ_CHECK(static_cast<qsizetype>(source->records.size() + 1) * kPrefetchRecordSize == bytes.size());
    for (size_t i = 0; i < source->records.size(); ++i) {
        const PrefetchRecord& r = source->records[i];
        FUZZ_CHECK(r.count >= source->minCount && r.count <= source->maxCount);
        FUZZ_CHECK(i == 0 || source->records[i - 1].key.raw != r.key.raw);
    }
    FUZZ_CHECK(source->records.empty() || source->suppliesNorm());
    FUZZ_CHECK(encodePrefetch(*source) == bytes);
    return 0;
}
