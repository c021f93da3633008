#pragma once

#include <bit>
#include <cstdint>

namespace vantrel::colour {

/// The enhancement levels 1..4 as single-precision boost and damp factors.
/// Level 0 (the picture as loaded) has no factors.
inline constexpr float kBoostFactors[5] = {0.0f, 1.1f, 1.15f, 1.4f, 1.6f};
inline constexpr float kDampFactors[5] = {0.0f, 0.9f, 0.7f, 0.5f, 0.2f};

/// True for the levels that have factors.
constexpr bool HasFactors(int level) { return level >= 1 && level <= 4; }

/// Multiplies `boost` by the level's boost factor (clamped to 255) and both
/// damped values by its damp factor, each product formed exactly and then
/// truncated: 100 × 0.9 gives 89, because 0.9f lies just below 0.9. Levels
/// outside 1..4 leave all three values unchanged.
void ApplyLevelFactors(int level, std::uint32_t& boost, std::uint32_t& damp1,
                       std::uint32_t& damp2);

/// A factor f in the exact form value × f = (value × mul) >> shift, valid for
/// values 0..255 in 32-bit arithmetic. Every single-precision factor is such a
/// binary fraction, so this equals the truncated product in double precision.
struct FixedFactor {
    std::uint32_t mul;
    unsigned shift;
    [[nodiscard]] constexpr std::uint32_t Apply(std::uint32_t v) const { return (v * mul) >> shift; }
    [[nodiscard]] constexpr std::int32_t Apply(std::int32_t v) const
    {
        return static_cast<std::int32_t>(Apply(static_cast<std::uint32_t>(v)));
    }
};

constexpr FixedFactor ToFixed(float f)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    const int exponent = int((bits >> 23) & 0xFFu);
    return FixedFactor{(bits & 0x7FFFFFu) | 0x800000u, unsigned(150 - exponent)};
}

} // namespace vantrel::colour
