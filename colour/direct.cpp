#include "colour/direct.h"

#include "colour/levels.h"

#include <algorithm>
#include <cstdint>

namespace vantrel::colour {
namespace {

// Every step fits in 16 bits, so the loops run on 16-bit lanes: twice the
// pixels per instruction of 32-bit code. Products use the high half of a
// 16 x 16-bit multiply: v x f truncated = (v x mul) >> 16 for the one `mul`
// found below, checked at compile time against the exact double product for
// every channel value.
constexpr bool IsExactMulHi(double f, std::uint32_t mul)
{
    for (std::uint32_t v = 0; v <= 255; ++v)
        if ((v * mul) >> 16 != static_cast<std::uint32_t>(double(v) * f))
            return false;
    return true;
}

// `f` must lie in [0, 1); a throw in a constant expression fails the build.
constexpr std::uint16_t MulHiFor(double f)
{
    const auto guess = static_cast<std::uint32_t>(f * 65536.0);
    for (std::uint32_t m = guess > 4 ? guess - 4 : 0; m <= guess + 4 && m < 65536; ++m)
        if (IsExactMulHi(f, m))
            return static_cast<std::uint16_t>(m);
    throw "no exact 16-bit multiplier";
}

template <int Level> struct Multipliers {
    // Boosts are above 1: v x f = v + v x (f - 1), where f - 1 is exact in double.
    static constexpr std::uint16_t kUp = MulHiFor(double(kBoostFactors[Level]) - 1.0);
    static constexpr std::uint16_t kDown = MulHiFor(double(kDampFactors[Level]));
};

inline std::uint16_t MulHi(std::uint16_t v, std::uint16_t mul)
{
    return static_cast<std::uint16_t>((std::uint32_t(v) * mul) >> 16);
}

// Pixels go through L1-sized chunks: split into channel planes, enhanced,
// joined again. The saturation test avoids the division of RGBtoHLS: with
// t = s for L <= 127 and t = 510 - s otherwise, S > 20 exactly when
// d x 255 + t / 2 >= 21 x t. Greys (d = 0) only pass that for t = 0, which the
// lightness bounds exclude.
constexpr std::uint32_t kChunk = 512;

template <int Level>
[[gnu::always_inline]] inline void Enhance(std::uint32_t* __restrict pixels, std::uint32_t count)
{
    constexpr std::uint16_t up = Multipliers<Level>::kUp;
    constexpr std::uint16_t down = Multipliers<Level>::kDown;
    alignas(64) std::uint16_t red[kChunk], green[kChunk], blue[kChunk], keep[kChunk];
    for (std::uint32_t base = 0; base < count; base += kChunk) {
        const std::uint32_t n = std::min(kChunk, count - base);
        std::uint32_t* __restrict p = pixels + base;
        for (std::uint32_t i = 0; i < n; ++i) {
            red[i] = static_cast<std::uint16_t>((p[i] >> 16) & 0xFFu);
            green[i] = static_cast<std::uint16_t>((p[i] >> 8) & 0xFFu);
            blue[i] = static_cast<std::uint16_t>(p[i] & 0xFFu);
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint16_t r = red[i], g = green[i], b = blue[i];
            const std::uint16_t mx = std::max(r, std::max(g, b));
            const std::uint16_t mn = std::min(r, std::min(g, b));
            const auto s = static_cast<std::uint16_t>(mx + mn);
            const auto lum = static_cast<std::uint16_t>((s + 1) >> 1);
            const auto t = static_cast<std::uint16_t>(s <= 254 ? s : 510 - s);
            const bool pass = (lum > 30) & (lum < 243) &
                              (static_cast<std::uint16_t>((mx - mn) * 255 + (t >> 1)) >=
                               static_cast<std::uint16_t>(21 * t));
            // Red wins ties; otherwise blue is boosted and red damped with green.
            const bool isRed = r == mx;
            const std::uint16_t x = isRed ? r : b;
            const auto boosted =
                std::min(static_cast<std::uint16_t>(x + MulHi(x, up)), std::uint16_t{255});
            const std::uint16_t other = MulHi(isRed ? b : r, down);
            red[i] = isRed ? boosted : other;
            green[i] = MulHi(g, down);
            blue[i] = isRed ? other : boosted;
            keep[i] = pass ? 0 : 0xFFFF;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t out =
                (std::uint32_t(red[i]) << 16) | (std::uint32_t(green[i]) << 8) | blue[i];
            p[i] = keep[i] ? p[i] : out;
        }
    }
}

// Plain x86-64 lacks the wide lanes; the compiler builds one clone per
// instruction set and the loader picks the best the processor has.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_CLONES [[gnu::target_clones("arch=x86-64-v4", "avx2", "sse4.1", "default")]]
#else
#define VANTREL_CLONES
#endif

VANTREL_CLONES void EnhanceLevel1(std::uint32_t* p, std::uint32_t n)
{
    Enhance<1>(p, n);
}
VANTREL_CLONES void EnhanceLevel2(std::uint32_t* p, std::uint32_t n)
{
    Enhance<2>(p, n);
}
VANTREL_CLONES void EnhanceLevel3(std::uint32_t* p, std::uint32_t n)
{
    Enhance<3>(p, n);
}
VANTREL_CLONES void EnhanceLevel4(std::uint32_t* p, std::uint32_t n)
{
    Enhance<4>(p, n);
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
