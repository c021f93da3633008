#include "colour/levels.h"

namespace vantrel::colour {

void ApplyLevelFactors(int level, std::uint32_t& boost, std::uint32_t& damp1, std::uint32_t& damp2)
{
    if (!HasFactors(level))
        return;
    // double holds value × float exactly; truncation then matches the original.
    const double up = kBoostFactors[level];
    const double down = kDampFactors[level];
    std::uint32_t b = static_cast<std::uint32_t>(double(boost) * up);
    if (b > 255)
        b = 255;
    boost = b;
    damp1 = static_cast<std::uint32_t>(double(damp1) * down);
    damp2 = static_cast<std::uint32_t>(double(damp2) * down);
}

} // namespace vantrel::colour
