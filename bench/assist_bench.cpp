// Assist reading on a 12-megapixel frame: building the table of one (reader,
// level) and applying it, beside a memcpy of the same frame in the same run.
// Targets: applying at most 2 × the memcpy; building at most 50 ms.
#include "vision/assist.h"
#include "vision/assistkernel.h"
#include "vision/testplate.h"

#include "baseline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kWidth = 4000, kHeight = 3000, kPixels = kWidth * kHeight;

// Random colours: every pixel takes its own path through the table.
const std::vector<std::uint32_t>& RandomFrame()
{
    static const std::vector<std::uint32_t> pixels = vantrel::bench::RandomPixels(kPixels);
    return pixels;
}

// A photographed-looking plate repeated over the frame: paper, dots and noise.
const std::vector<std::uint32_t>& PlateFrame()
{
    static const std::vector<std::uint32_t> pixels = [] {
        const vantrel::vision::TestPlate plate =
            vantrel::vision::DrawTestPlate(vantrel::vision::PlateKind::RedOnOlive, 1, 1000);
        std::vector<std::uint32_t> v(kPixels);
        for (std::size_t y = 0; y < kHeight; ++y)
            for (std::size_t x = 0; x < kWidth; ++x)
                v[y * kWidth + x] = plate.pixels[(y % 1000) * 1000 + x % 1000];
        return v;
    }();
    return pixels;
}

void BM_Memcpy(benchmark::State& state)
{
    vantrel::bench::CopyFrames(state, RandomFrame().data(), kPixels);
}

template <const std::vector<std::uint32_t>& (*Source)(), bool kPortable = false>
void BM_ApplyLevel2(benchmark::State& state)
{
    const auto table = vantrel::vision::BuildAssistTable(vantrel::vision::Deficiency::Protan, 2);
    std::vector<std::uint32_t> buffer(Source());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(buffer.data(), Source().data(), kPixels * 4);
        state.ResumeTiming();
        if (kPortable)
            vantrel::vision::assist_kernel::MapScalar(table->Nodes(), buffer.data(), kPixels);
        else
            vantrel::vision::ApplyAssist(*table, {buffer.data(), int(kWidth), int(kHeight)});
        benchmark::ClobberMemory();
    }
    vantrel::bench::ReportPixels(state, kPixels);
}

void BM_BuildTable(benchmark::State& state)
{
    for (auto _ : state) {
        auto table = vantrel::vision::BuildAssistTable(vantrel::vision::Deficiency::Deutan, 2);
        benchmark::DoNotOptimize(table);
    }
}

void BM_ApplyRandomColours(benchmark::State& s)
{
    BM_ApplyLevel2<RandomFrame>(s);
}
void BM_ApplyPlate(benchmark::State& s)
{
    BM_ApplyLevel2<PlateFrame>(s);
}
void BM_ApplyRandomColoursPortable(benchmark::State& s)
{
    BM_ApplyLevel2<RandomFrame, true>(s);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyRandomColours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPlate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyRandomColoursPortable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
