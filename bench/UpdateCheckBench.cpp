// What the installation spends on checking a package before it runs it: the
// CRC-32 and the Ed25519 signature over a package of typical sizes.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "core/Crc32.h"
#include "online/UpdateSignature.h"

using namespace zircon;

namespace {

QByteArray package(qsizetype size)
{
    QByteArray bytes(size, '\0');
    uint32_t x = 12345;
    for (qsizetype i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

void BM_Crc32(benchmark::State& state)
{
    const QByteArray bytes = package(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32::of(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Crc32)->Arg(64 << 10)->Arg(16 << 20);

void BM_VerifySignature(benchmark::State& state)
{
    const QByteArray bytes = package(state.range(0));
    const UpdateKeyPair key = UpdateSignature::generateKeyPair();
    const QByteArray signature = UpdateSignature::sign(bytes, key.privateKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateSignature::verify(bytes, signature, key.publicKey));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_VerifySignature)->Arg(64 << 10)->Arg(16 << 20);

}  // namespace

BENCHMARK_MAIN();
