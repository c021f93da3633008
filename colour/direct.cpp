#include "colour/direct.h"

#include "colour/levels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VANTREL_STREAMING 1
#endif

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

// Pixels go through L1-sized chunks: read (forwards, or backwards for a turned
// frame) and split into channel planes, enhanced, joined again into the
// destination. Each loop touches either the caller's memory or the chunk's own
// planes, never both sides, so the source may be the destination. The
// saturation test avoids the division of RGBtoHLS: with t = s for L <= 127 and
// t = 510 - s otherwise, S > 20 exactly when d x 255 + t / 2 >= 21 x t. Greys
// (d = 0) only pass that for t = 0, which the lightness bounds exclude.
constexpr std::uint32_t kChunk = 512;

// The top byte a pass writes: `top` on every pixel, and on the pixels left
// alone also their own top byte where `keepTop` says so.
struct Output {
    std::uint16_t keepTop; // 0xFF or 0
    std::uint16_t top;     // the top byte, 0..255
};

// Frames larger than the caches are written around them in whole lines: a
// plain store first reads the line it overwrites, half as much traffic again
// as the copy itself.
constexpr std::uint32_t kStreamPixels = std::uint32_t(1) << 24;
constexpr std::uint32_t kLinePixels = 16;

#ifdef VANTREL_STREAMING
[[gnu::target("avx512f")]] void StreamLines(const std::uint32_t* from, std::uint32_t* to,
                                            std::uint32_t n)
{
    for (std::uint32_t i = 0; i + kLinePixels <= n; i += kLinePixels)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + i),
                            _mm512_load_si512(reinterpret_cast<const __m512i*>(from + i)));
}

bool CanStream()
{
    static const bool can = __builtin_cpu_supports("avx512f");
    return can;
}
#endif

bool Streams(const std::uint32_t* src, const std::uint32_t* dst, std::uint32_t count)
{
#ifdef VANTREL_STREAMING
    return src != dst && count >= kStreamPixels && CanStream();
#else
    (void)src, (void)dst, (void)count;
    return false;
#endif
}

// How many pixels the first chunk takes so that every later one starts on a
// cache line of the destination.
std::uint32_t FirstChunk(const std::uint32_t* dst)
{
    const auto misalignment = (reinterpret_cast<std::uintptr_t>(dst) / 4) % kLinePixels;
    return kChunk - static_cast<std::uint32_t>(misalignment);
}

// Writes a chunk of finished pixels; `to` starts a line when streaming.
[[gnu::always_inline]] inline void Store(const std::uint32_t* __restrict from,
                                         std::uint32_t* __restrict to, std::uint32_t n, bool stream)
{
    std::uint32_t i = 0;
#ifdef VANTREL_STREAMING
    if (stream && (reinterpret_cast<std::uintptr_t>(to) % 64) == 0) {
        StreamLines(from, to, n);
        i = n - n % kLinePixels;
    }
#else
    (void)stream;
#endif
    for (; i < n; ++i)
        to[i] = from[i];
}

inline void EndStreaming(bool stream)
{
#ifdef VANTREL_STREAMING
    if (stream)
        _mm_sfence(); // streamed lines are seen by every later load
#else
    (void)stream;
#endif
}

struct Planes {
    alignas(64) std::uint16_t red[kChunk];
    alignas(64) std::uint16_t green[kChunk];
    alignas(64) std::uint16_t blue[kChunk];
    alignas(64) std::uint16_t alpha[kChunk];
    alignas(64) std::uint32_t joined[kChunk];
};

[[gnu::always_inline]] inline void Split(std::uint32_t p, Planes& planes, std::uint32_t i)
{
    planes.alpha[i] = static_cast<std::uint16_t>(p >> 24);
    planes.red[i] = static_cast<std::uint16_t>((p >> 16) & 0xFFu);
    planes.green[i] = static_cast<std::uint16_t>((p >> 8) & 0xFFu);
    planes.blue[i] = static_cast<std::uint16_t>(p & 0xFFu);
}

template <int Level>
[[gnu::always_inline]] inline void Enhance(const std::uint32_t* src, std::uint32_t* dst,
                                           std::uint32_t count, bool reversed, Output out)
{
    constexpr std::uint16_t up = Multipliers<Level>::kUp;
    constexpr std::uint16_t down = Multipliers<Level>::kDown;
    Planes planes;
    std::uint16_t* __restrict red = planes.red;
    std::uint16_t* __restrict green = planes.green;
    std::uint16_t* __restrict blue = planes.blue;
    std::uint16_t* __restrict alpha = planes.alpha;
    std::uint32_t* __restrict joined = planes.joined;
    const bool stream = Streams(src, dst, count);
    std::uint32_t n = 0;
    for (std::uint32_t base = 0; base < count; base += n) {
        n = std::min(base == 0 ? FirstChunk(dst) : kChunk, count - base);
        const std::uint32_t* from = src + base;
        if (reversed) {
            // Turned into the chunk first, with pointer steps rather than
            // unsigned indices, so that the compiler sees one backward stream.
            const std::uint32_t* last = src + (count - base - 1);
            for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(n); ++i)
                joined[i] = last[-i];
            from = joined;
        }
        for (std::uint32_t i = 0; i < n; ++i)
            Split(from[i], planes, i);
        // The next chunk's lines are asked for while this one is worked on:
        // memory then keeps pace with the arithmetic.
        if (base + 2 * kChunk <= count) {
            for (std::uint32_t i = 0; i < kChunk; i += 16) {
                if (!stream)
                    __builtin_prefetch(dst + base + kChunk + i, 1);
                __builtin_prefetch(reversed ? src + (count - base - 2 * kChunk) + i
                                            : src + base + kChunk + i);
            }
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
            red[i] = pass ? (isRed ? boosted : other) : r;
            green[i] = pass ? MulHi(g, down) : g;
            blue[i] = pass ? (isRed ? other : boosted) : b;
            alpha[i] = static_cast<std::uint16_t>((pass ? 0 : alpha[i] & out.keepTop) | out.top);
        }
        for (std::uint32_t i = 0; i < n; ++i)
            joined[i] = (std::uint32_t(alpha[i]) << 24) | (std::uint32_t(red[i]) << 16) |
                        (std::uint32_t(green[i]) << 8) | blue[i];
        Store(joined, dst + base, n, stream);
    }
    EndStreaming(stream);
}

// Level 0: the copy alone.
[[gnu::always_inline]] inline void Copy(const std::uint32_t* src, std::uint32_t* dst,
                                        std::uint32_t count, bool reversed, Output out)
{
    const std::uint32_t keep = 0x00FFFFFFu | (std::uint32_t(out.keepTop) << 24);
    const std::uint32_t top = std::uint32_t(out.top) << 24;
    if (src == dst) {
        for (std::uint32_t i = 0; i < count; ++i)
            dst[i] = (dst[i] & keep) | top;
        return;
    }
    const std::uint32_t* __restrict s = src;
    const bool stream = Streams(src, dst, count);
    alignas(64) std::uint32_t joined[kChunk];
    std::uint32_t n = 0;
    for (std::uint32_t base = 0; base < count; base += n) {
        n = std::min(base == 0 ? FirstChunk(dst) : kChunk, count - base);
        if (reversed) {
            const std::uint32_t* last = s + (count - base - 1);
            for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(n); ++i)
                joined[i] = (last[-i] & keep) | top;
        } else {
            const std::uint32_t* from = s + base;
            for (std::uint32_t i = 0; i < n; ++i)
                joined[i] = (from[i] & keep) | top;
        }
        Store(joined, dst + base, n, stream);
    }
    EndStreaming(stream);
}

// Plain x86-64 lacks the wide lanes; the compiler builds one clone per
// instruction set and the loader picks the best the processor has.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_CLONES [[gnu::target_clones("arch=x86-64-v4", "avx2", "sse4.1", "default")]]
#else
#define VANTREL_CLONES
#endif

VANTREL_CLONES void EnhanceLevel1(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n,
                                  bool reversed, Output out)
{
    Enhance<1>(s, d, n, reversed, out);
}
VANTREL_CLONES void EnhanceLevel2(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n,
                                  bool reversed, Output out)
{
    Enhance<2>(s, d, n, reversed, out);
}
VANTREL_CLONES void EnhanceLevel3(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n,
                                  bool reversed, Output out)
{
    Enhance<3>(s, d, n, reversed, out);
}
VANTREL_CLONES void EnhanceLevel4(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n,
                                  bool reversed, Output out)
{
    Enhance<4>(s, d, n, reversed, out);
}
VANTREL_CLONES void CopyLevel0(const std::uint32_t* s, std::uint32_t* d, std::uint32_t n,
                               bool reversed, Output out)
{
    Copy(s, d, n, reversed, out);
}

void Run(int level, const std::uint32_t* src, std::uint32_t* dst, std::uint32_t count,
         bool reversed, Output out)
{
    switch (level) {
    case 1:
        return EnhanceLevel1(src, dst, count, reversed, out);
    case 2:
        return EnhanceLevel2(src, dst, count, reversed, out);
    case 3:
        return EnhanceLevel3(src, dst, count, reversed, out);
    case 4:
        return EnhanceLevel4(src, dst, count, reversed, out);
    default:
        return CopyLevel0(src, dst, count, reversed, out);
    }
}

} // namespace

void OperColor(int level, std::uint32_t* pixels, std::uint32_t count)
{
    // Pixels left alone keep every bit, their top byte included.
    if (pixels != nullptr && HasFactors(level))
        Run(level, pixels, pixels, count, false, {0xFF, 0});
}

void OperColorInto(int level, const std::uint32_t* src, std::uint32_t* dst, std::uint32_t count,
                   std::uint32_t top, bool reversed)
{
    if (src == nullptr || dst == nullptr || count == 0)
        return;
    const Output out{0, static_cast<std::uint16_t>(top >> 24)};
    // A turn in place would overwrite pixels before they are read: enhance in
    // place, then turn.
    if (reversed && src == dst) {
        Run(level, src, dst, count, false, out);
        std::reverse(dst, dst + count);
        return;
    }
    Run(level, src, dst, count, reversed, out);
}

} // namespace vantrel::colour
