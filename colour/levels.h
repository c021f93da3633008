#pragma once

#include <cstdint>

namespace vantrel::colour {

/// The enhancement levels 1..4 as single-precision boost and damp factors.
/// Level 0 (the picture as loaded) has no factors.
inline constexpr float kBoostFactors[5] = {0.0f, 1.1f, 1.15f, 1.4f, 1.6f};
inline constexpr float kDampFactors[5] = {0.0f, 0.9f, 0.7f, 0.5f, 0.2f};

/// True for the levels that have factors.
constexpr bool HasFactors(int level)
{
    return level >= 1 && level <= 4;
}

/// Multiplies `boost` by the level's boost factor (clamped to 255) and both
/// damped values by its damp factor, each product formed exactly and then
/// truncated: 100 × 0.9 gives 89, because 0.9f lies just below 0.9. Levels
/// outside 1..4 leave all three values unchanged.
void ApplyLevelFactors(int level, std::uint32_t& boost, std::uint32_t& damp1, std::uint32_t& damp2);

} // namespace vantrel::colour
