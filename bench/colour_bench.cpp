// Direct reading at level 2 on a 12-megapixel buffer of random colours, beside
// a memcpy of the same buffer and a plain per-pixel transcription.
#include "colour/direct.h"
#include "colour/hls.h"
#include "colour/levels.h"

#include "baseline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kPixels = 4000 * 3000;

const std::vector<std::uint32_t>& Source()
{
    static const std::vector<std::uint32_t> pixels = vantrel::bench::RandomPixels(kPixels);
    return pixels;
}

// The algorithm as first written: a division per pixel, doubles per channel.
void PlainOperColor(int level, std::uint32_t* pixels, std::uint32_t count)
{
    using namespace vantrel::colour;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Hls hls = RGBtoHLS(pixels[i]);
        if (!(hls.lum < 243 && hls.lum > 30 && hls.sat > 20))
            continue;
        std::uint32_t r = (pixels[i] >> 16) & 0xFF, g = (pixels[i] >> 8) & 0xFF,
                      b = pixels[i] & 0xFF;
        if (r >= g && r >= b)
            ApplyLevelFactors(level, r, g, b);
        else
            ApplyLevelFactors(level, b, r, g);
        pixels[i] = r * 65536 + g * 256 + b;
    }
}

void BM_Memcpy(benchmark::State& state)
{
    vantrel::bench::CopyFrames(state, Source().data(), kPixels);
}

// Copy in, then process: the frame pays the copy too, so the ratio is honest.
void BM_DirectReadingLevel2(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(Source());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(buffer.data(), Source().data(), kPixels * 4);
        state.ResumeTiming();
        vantrel::colour::OperColor(2, buffer.data(), kPixels);
        benchmark::ClobberMemory();
    }
    vantrel::bench::ReportPixels(state, kPixels);
}

void BM_PlainTranscriptionLevel2(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(Source());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(buffer.data(), Source().data(), kPixels * 4);
        state.ResumeTiming();
        PlainOperColor(2, buffer.data(), kPixels);
        benchmark::ClobberMemory();
    }
    vantrel::bench::ReportPixels(state, kPixels);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectReadingLevel2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTranscriptionLevel2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
