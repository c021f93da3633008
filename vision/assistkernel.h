#pragma once

#include <cstddef>
#include <cstdint>

// The per-pixel loop of assist recolouring: tetrahedral interpolation in the
// (53)³ node grid of an AssistTable, with near-neutral pixels passed through.
namespace vantrel::vision::assist_kernel {

/// Portable version.
void MapScalar(const std::uint32_t* nodes, std::uint32_t* pixels, std::size_t count);
/// The fastest version this processor runs (AVX2 where available).
void Map(const std::uint32_t* nodes, std::uint32_t* pixels, std::size_t count);

} // namespace vantrel::vision::assist_kernel
