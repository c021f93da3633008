#include "colour/direct.h"

#include "colour/levels.h"

#include <algorithm>
#include <type_traits>

namespace vantrel::colour {
namespace {

// One branch-free pass the compiler vectorises. The saturation test avoids the
// division of RGBtoHLS: with t = s for L <= 127 and t = 510 - s otherwise,
// S > 20 exactly when d * 255 + t / 2 >= 21 * t. For greys d = 0, and then the
// test only holds for t = 0, which the lightness bounds already exclude.
template <FixedFactor Up, FixedFactor Down>
[[gnu::always_inline]] inline void Enhance(std::uint32_t* __restrict pixels, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t r = (p >> 16) & 0xFFu;
        const std::uint32_t g = (p >> 8) & 0xFFu;
        const std::uint32_t b = p & 0xFFu;
        const std::uint32_t mx = std::max(r, std::max(g, b));
        const std::uint32_t mn = std::min(r, std::min(g, b));
        const std::uint32_t s = mx + mn;
        const std::uint32_t lum = (s + 1) >> 1;
        const std::uint32_t t = s <= 254 ? s : 510 - s;
        const bool pass = (lum - 31u < 212u) & ((mx - mn) * 255 + (t >> 1) >= 21 * t);

        // Red wins ties; otherwise blue is boosted and red damped with green.
        const bool red = r == mx;
        const std::uint32_t up = std::min(Up.Apply(red ? r : b), 255u);
        const std::uint32_t other = Down.Apply(red ? b : r);
        const std::uint32_t ng = Down.Apply(g);
        const std::uint32_t nr = red ? up : other;
        const std::uint32_t nb = red ? other : up;
        pixels[i] = pass ? (nr << 16) | (ng << 8) | nb : p;
    }
}

// The loop needs 32-bit lane multiplies, which plain x86-64 lacks; the
// compiler builds one clone per instruction set and picks one at load time.
#define VANTREL_CLONES [[gnu::target_clones("arch=x86-64-v4", "avx2", "sse4.1", "default")]]

template <int Level>
using Up = std::integral_constant<FixedFactor, ToFixed(kBoostFactors[Level])>;
template <int Level>
using Down = std::integral_constant<FixedFactor, ToFixed(kDampFactors[Level])>;

VANTREL_CLONES void EnhanceLevel1(std::uint32_t* p, std::uint32_t n)
{
    Enhance<Up<1>::value, Down<1>::value>(p, n);
}
VANTREL_CLONES void EnhanceLevel2(std::uint32_t* p, std::uint32_t n)
{
    Enhance<Up<2>::value, Down<2>::value>(p, n);
}
VANTREL_CLONES void EnhanceLevel3(std::uint32_t* p, std::uint32_t n)
{
    Enhance<Up<3>::value, Down<3>::value>(p, n);
}
VANTREL_CLONES void EnhanceLevel4(std::uint32_t* p, std::uint32_t n)
{
    Enhance<Up<4>::value, Down<4>::value>(p, n);
}

} // namespace

void OperColor(int level, std::uint32_t* pixels, std::uint32_t count)
{
    if (pixels == nullptr)
        return;
    switch (level) {
    case 1:
        return EnhanceLevel1(pixels, count);
    case 2:
        return EnhanceLevel2(pixels, count);
    case 3:
        return EnhanceLevel3(pixels, count);
    case 4:
        return EnhanceLevel4(pixels, count);
    default:
        return;
    }
}

} // namespace vantrel::colour
