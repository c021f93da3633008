// Highlighting similar colours on a 12-megapixel picture: the update after a
// tolerance change beside a memcpy of the same frame in the same run (target:
// at most 4 × the memcpy), and the one-off cost of a pick.
#include "vision/highlight.h"
#include "vision/testplate.h"

#include "baseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

// A photographed-looking plate repeated over the picture: paper, dots, noise.
const vantrel::Image& Plate()
{
    static const vantrel::Image image = [] {
        const vantrel::vision::TestPlate plate =
            vantrel::vision::DrawTestPlate(vantrel::vision::PlateKind::RedOnOlive, 1, 1000);
        vantrel::Image img(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                img.at(x, y) = plate.pixels[std::size_t(y % 1000) * 1000 + std::size_t(x % 1000)];
        return img;
    }();
    return image;
}

// A photograph-like picture: slow gradients over the whole frame, coloured
// discs and grain, so that it holds a few hundred thousand distinct colours.
const vantrel::Image& Photo()
{
    static const vantrel::Image image = [] {
        vantrel::Image img(kWidth, kHeight);
        std::mt19937 rng(7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int cx = x % 64 - 32, cy = y % 64 - 32;
                const bool disc = cx * cx + cy * cy < 400;
                const int grain = int(rng() & 15u) - 8;
                int r = 40 + x * 180 / kWidth, g = 200 - y * 150 / kHeight, b = 60 + (x + y) % 97;
                if (disc) {
                    r = (x / 64 + y / 64) % 2 ? 200 : 110;
                    g = (x / 64) % 3 ? 90 : 160;
                    b = 70;
                }
                const auto c = [&](int v) { return std::uint32_t(std::clamp(v + grain, 0, 255)); };
                img.at(x, y) = vantrel::Rgb(c(r), c(g), c(b));
            }
        return img;
    }();
    return image;
}

// Every pixel its own random colour: the worst case for a pick.
const vantrel::Image& Random()
{
    static const vantrel::Image image = [] {
        vantrel::Image img(kWidth, kHeight);
        img.pixels = vantrel::bench::RandomPixels(img.count());
        return img;
    }();
    return image;
}

void BM_Memcpy(benchmark::State& state)
{
    vantrel::bench::CopyFrames(state, Plate().pixels.data(), kPixels);
}

// The frame as the viewer holds it (recoloured, top byte set) and the
// highlighted copy it shows; every iteration is one tolerance change.
template <const vantrel::Image& (*Source)(), bool kFlipped> void BM_Update(benchmark::State& state)
{
    const vantrel::Image& original = Source();
    const vantrel::vision::ColourHighlight highlight(original.View(), original.pixels[123457]);
    vantrel::Image frame = original;
    for (std::uint32_t& p : frame.pixels)
        p |= 0xFF000000u;
    vantrel::Image out(kWidth, kHeight);
    float tolerance = vantrel::vision::kHighlightToleranceDefault;
    for (auto _ : state) {
        tolerance = tolerance >= 20.0f ? 5.0f : tolerance + 1.0f;
        highlight.Apply(frame.View(), out.View(), tolerance, kFlipped);
        benchmark::ClobberMemory();
    }
    vantrel::bench::ReportPixels(state, kPixels);
}

// Distinct colours of a picture: what a pick has to measure.
double DistinctColours(const vantrel::Image& image)
{
    std::vector<bool> seen(std::size_t(1) << 24);
    double count = 0;
    for (std::uint32_t p : image.pixels)
        if (!seen[p & 0xFFFFFFu]) {
            seen[p & 0xFFFFFFu] = true;
            ++count;
        }
    return count;
}

template <const vantrel::Image& (*Source)()> void BM_Pick(benchmark::State& state)
{
    const vantrel::Image& original = Source();
    state.counters["colours"] = DistinctColours(original);
    for (auto _ : state) {
        const vantrel::vision::ColourHighlight highlight(original.View(), original.pixels[98765],
                                                         int(state.range(0)));
        benchmark::DoNotOptimize(highlight.Codes().data());
    }
    vantrel::bench::ReportPixels(state, kPixels);
}

void BM_UpdatePlate(benchmark::State& s)
{
    BM_Update<Plate, false>(s);
}
void BM_UpdatePlateFlipped(benchmark::State& s)
{
    BM_Update<Plate, true>(s);
}
void BM_UpdatePhoto(benchmark::State& s)
{
    BM_Update<Photo, false>(s);
}
void BM_PickPlate(benchmark::State& s)
{
    BM_Pick<Plate>(s);
}
void BM_PickPhoto(benchmark::State& s)
{
    BM_Pick<Photo>(s);
}
void BM_PickRandomColours(benchmark::State& s)
{
    BM_Pick<Random>(s);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdatePlate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdatePlateFlipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdatePhoto)->Unit(benchmark::kMillisecond);
// Argument: threads (2 as on the reference machine, 1 for a single core).
BENCHMARK(BM_PickPlate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickPhoto)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickRandomColours)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
