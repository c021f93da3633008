// Deciphering a 320,000-byte map one 8-byte block per call with the same key,
// as the map reader does, beside the plain bit-per-byte transcription that
// rebuilds its key schedule on every call.
#include "../tests/cipher/plaindes.h"
#include "special/des.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t kBytes = 320000;
const std::uint8_t kMapKey[8] = {'k', '3', 'Y', '!', 'm', 'Q', '7', 'z'};
const std::uint8_t kTextKey[32] = {'q', '7', 'L', 'r', '#', 'V', 'n', '2', '!', 'w', 'T', '9', 'x'};

const std::vector<std::uint8_t>& Source()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> v(kBytes);
        std::mt19937 rng(4242);
        for (auto& b : v)
            b = static_cast<std::uint8_t>(rng());
        return v;
    }();
    return bytes;
}

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kBytes);
}

void BM_DesBlockPerCall(benchmark::State& state)
{
    std::vector<std::uint8_t> out(kBytes);
    vantrel::special::CDES des;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kBytes; i += 8)
            des.RunDes(out.data() + i, Source().data() + i, 8, kMapKey, 8, 1);
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_PlainTranscriptionBlockPerCall(benchmark::State& state)
{
    std::vector<std::uint8_t> out(kBytes);
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kBytes; i += 8)
            vantrel::test::PlainRunDes(out.data() + i, Source().data() + i, 8, kMapKey, 8, 1);
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_DesSingleWholeBuffer(benchmark::State& state)
{
    std::vector<std::uint8_t> out(kBytes);
    vantrel::special::CDES des;
    for (auto _ : state) {
        des.RunDes(out.data(), Source().data(), kBytes, kMapKey, 8, 1);
        benchmark::ClobberMemory();
    }
    Report(state);
}

// Triple mode over the whole buffer in one call, for the record.
void BM_DesTripleWholeBuffer(benchmark::State& state)
{
    std::vector<std::uint8_t> out(kBytes);
    vantrel::special::CDES des;
    for (auto _ : state) {
        des.RunDes(out.data(), Source().data(), kBytes, kTextKey, 32, 1);
        benchmark::ClobberMemory();
    }
    Report(state);
}

BENCHMARK(BM_DesBlockPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTranscriptionBlockPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesSingleWholeBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesTripleWholeBuffer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
