#pragma once

// What the pixel benchmarks share: the memcpy of a frame every figure is set
// beside, and the counters that make their rates comparable.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace vantrel::bench {

/// Counts `pixels` pixels of 4 bytes per iteration, as items and as bytes.
inline void ReportPixels(benchmark::State& state, std::size_t pixels)
{
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels) * 4);
}

/// The baseline: one memcpy of a frame of `pixels` pixels per iteration.
inline void CopyFrames(benchmark::State& state, const std::uint32_t* source, std::size_t pixels)
{
    std::vector<std::uint32_t> dst(pixels);
    for (auto _ : state) {
        std::memcpy(dst.data(), source, pixels * 4);
        benchmark::ClobberMemory();
    }
    ReportPixels(state, pixels);
}

/// `count` pixels of random colours (top byte 0), the same for a seed: every
/// pixel takes its own path through a table or a cache.
inline std::vector<std::uint32_t> RandomPixels(std::size_t count, unsigned seed = 12345)
{
    std::vector<std::uint32_t> pixels(count);
    std::mt19937 rng(seed);
    for (std::uint32_t& p : pixels)
        p = rng() & 0x00FFFFFFu;
    return pixels;
}

} // namespace vantrel::bench
