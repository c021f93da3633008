#pragma once

// What the pixel benchmarks share: the memcpy of a frame every figure is set
// beside, and the counters that make their rates comparable.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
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

} // namespace vantrel::bench
