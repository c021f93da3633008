#pragma once

#include <cstdint>

namespace vantrel::colour {

/// Direct reading: every pixel with lightness 31..242 and saturation above 20
/// gets its dominant channel boosted and the other two damped by the factors
/// of `level`. Red wins ties; when green or blue dominates, blue is boosted and
/// red and green are damped. Enhanced pixels come back with a top byte of 0,
/// all others are left untouched. Level 0 (or any level outside 1..4) does
/// nothing.
void OperColor(int level, std::uint32_t* pixels, std::uint32_t count);

} // namespace vantrel::colour
