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

/// Direct reading from `src` into `dst`, `count` pixels each, in one pass:
/// the pixels OperColor enhances come out enhanced, the others as they are,
/// and every pixel's top byte becomes the top byte of `top` (whatever `src`
/// holds there). With `reversed`, source pixel i lands at count - 1 - i: the
/// picture turned by 180 degrees. `src` may be `dst` (they may not overlap
/// otherwise). Level 0 (or any level outside 1..4) only copies, so one call
/// draws every direct-reading frame.
void OperColorInto(int level, const std::uint32_t* src, std::uint32_t* dst, std::uint32_t count,
                   std::uint32_t top = 0, bool reversed = false);

} // namespace vantrel::colour
