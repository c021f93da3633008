#include "vision/assistkernel.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VANTREL_HAVE_AVX2_KERNEL 1
#endif

namespace vantrel::vision::assist_kernel {
namespace {

// Grid geometry shared with AssistTable: nodes every 5 code values, 53 per axis.
constexpr std::uint32_t kM = 53;
constexpr std::uint32_t kOffR = kM * kM, kOffG = kM, kOffB = 1;
// Pixels whose channels span at most this many code values pass unchanged.
constexpr std::uint32_t kNeutralSpan = 2;

// v / 5 for v <= 255, exactly.
constexpr std::uint32_t Div5(std::uint32_t v)
{
    return (v * 52429u) >> 18;
}

inline std::uint32_t MapOne(const std::uint32_t* nodes, std::uint32_t p)
{
    const std::uint32_t r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
    if (std::max({r, g, b}) - std::min({r, g, b}) <= kNeutralSpan)
        return p & 0x00FFFFFFu;
    const std::uint32_t ir = Div5(r), ig = Div5(g), ib = Div5(b);
    const std::uint32_t fr = r - 5 * ir, fg = g - 5 * ig, fb = b - 5 * ib;
    const std::uint32_t base = ir * kOffR + ig * kOffG + ib * kOffB;
    // Tetrahedral interpolation: walk from the base node along the axes in
    // order of decreasing fraction.
    std::uint32_t o1, o2, f1, f2, f3;
    if (fr >= fg) {
        if (fg >= fb) {
            o1 = kOffR, o2 = kOffR + kOffG, f1 = fr, f2 = fg, f3 = fb;
        } else if (fr >= fb) {
            o1 = kOffR, o2 = kOffR + kOffB, f1 = fr, f2 = fb, f3 = fg;
        } else {
            o1 = kOffB, o2 = kOffB + kOffR, f1 = fb, f2 = fr, f3 = fg;
        }
    } else {
        if (fr >= fb) {
            o1 = kOffG, o2 = kOffG + kOffR, f1 = fg, f2 = fr, f3 = fb;
        } else if (fg >= fb) {
            o1 = kOffG, o2 = kOffG + kOffB, f1 = fg, f2 = fb, f3 = fr;
        } else {
            o1 = kOffB, o2 = kOffB + kOffG, f1 = fb, f2 = fg, f3 = fr;
        }
    }
    const std::uint32_t c0 = nodes[base], c1 = nodes[base + o1], c2 = nodes[base + o2],
                        c3 = nodes[base + kOffR + kOffG + kOffB];
    const std::uint32_t w0 = 5 - f1, w1 = f1 - f2, w2 = f2 - f3, w3 = f3;
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const std::uint32_t v = w0 * ((c0 >> shift) & 0xFFu) + w1 * ((c1 >> shift) & 0xFFu) +
                                w2 * ((c2 >> shift) & 0xFFu) + w3 * ((c3 >> shift) & 0xFFu);
        out |= Div5(v + 2) << shift; // v + 2 <= 1277: Div5 stays exact
    }
    return out;
}

#ifdef VANTREL_HAVE_AVX2_KERNEL
#define VANTREL_AVX2 __attribute__((target("avx2"), always_inline)) inline
// Weights repeated in both 16-bit halves of a lane.
VANTREL_AVX2 __m256i Pair(__m256i w)
{
    return _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
}
// Red and blue of a node together, as 0x00RR00BB.
VANTREL_AVX2 __m256i RedBlue(__m256i c)
{
    return _mm256_and_si256(c, _mm256_set1_epi32(0x00FF00FF));
}
VANTREL_AVX2 __m256i Green(__m256i c)
{
    return _mm256_and_si256(_mm256_srli_epi32(c, 8), _mm256_set1_epi32(0xFF));
}
#undef VANTREL_AVX2

// Eight pixels at a time. Every product fits 16 bits (channel values <= 255,
// weights <= 5, grid indices <= 52), so the multiplies are the cheap 16-bit
// ones, on the low half of each 32-bit lane, or on both halves at once where
// red and blue travel together.
__attribute__((target("avx2"))) void MapAvx2(const std::uint32_t* nodes, std::uint32_t* pixels,
                                             std::size_t count)
{
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i rbMask = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i mul205 = _mm256_set1_epi32(205);     // v * 205 >> 10 == v / 5 for v <= 255
    const __m256i mul13108 = _mm256_set1_epi16(13108); // x * 13108 >> 16 == x / 5 for x <= 1279
    const __m256i five = _mm256_set1_epi32(5);
    const __m256i two = _mm256_set1_epi16(2);
    const __m256i neutralLimit = _mm256_set1_epi32(int(kNeutralSpan) + 1);
    const __m256i offR = _mm256_set1_epi32(int(kOffR)), offG = _mm256_set1_epi32(int(kOffG));
    const __m256i offB = _mm256_set1_epi32(int(kOffB));
    const __m256i offAll = _mm256_set1_epi32(int(kOffR + kOffG + kOffB));
    const auto* table = reinterpret_cast<const int*>(nodes);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(pixels + i);
        const __m256i p = _mm256_and_si256(_mm256_loadu_si256(at), rgbMask);
        const __m256i r = _mm256_srli_epi32(p, 16);
        const __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 8), byte);
        const __m256i b = _mm256_and_si256(p, byte);
        const __m256i hi = _mm256_max_epi32(r, _mm256_max_epi32(g, b));
        const __m256i lo = _mm256_min_epi32(r, _mm256_min_epi32(g, b));
        const __m256i neutral = _mm256_cmpgt_epi32(neutralLimit, _mm256_sub_epi32(hi, lo));
        if (_mm256_movemask_epi8(neutral) == -1) {
            _mm256_storeu_si256(at, p);
            continue;
        }
        const __m256i ir = _mm256_srli_epi32(_mm256_mullo_epi16(r, mul205), 10);
        const __m256i ig = _mm256_srli_epi32(_mm256_mullo_epi16(g, mul205), 10);
        const __m256i ib = _mm256_srli_epi32(_mm256_mullo_epi16(b, mul205), 10);
        const __m256i fr = _mm256_sub_epi32(r, _mm256_mullo_epi16(ir, five));
        const __m256i fg = _mm256_sub_epi32(g, _mm256_mullo_epi16(ig, five));
        const __m256i fb = _mm256_sub_epi32(b, _mm256_mullo_epi16(ib, five));
        // ir * 2809 needs 18 bits: multiply-add against (2809, 0) pairs.
        const __m256i base = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_madd_epi16(ir, offR), _mm256_mullo_epi16(ig, offG)), ib);
        // The axis of the largest fraction (ties: red, then green) and of the
        // smallest other one; the walk goes base, +largest, +all but smallest, +all.
        const __m256i f1 = _mm256_max_epi32(fr, _mm256_max_epi32(fg, fb));
        const __m256i f3 = _mm256_min_epi32(fr, _mm256_min_epi32(fg, fb));
        const __m256i f2 = _mm256_sub_epi32(_mm256_add_epi32(fr, _mm256_add_epi32(fg, fb)),
                                            _mm256_add_epi32(f1, f3));
        const __m256i rIsMax = _mm256_cmpeq_epi32(fr, f1);
        const __m256i gIsMax = _mm256_andnot_si256(rIsMax, _mm256_cmpeq_epi32(fg, f1));
        const __m256i o1 = _mm256_blendv_epi8(_mm256_blendv_epi8(offB, offG, gIsMax), offR, rIsMax);
        const __m256i bIsMin =
            _mm256_andnot_si256(_mm256_cmpeq_epi32(o1, offB), _mm256_cmpeq_epi32(fb, f3));
        const __m256i gIsMin = _mm256_andnot_si256(
            _mm256_or_si256(bIsMin, _mm256_cmpeq_epi32(o1, offG)), _mm256_cmpeq_epi32(fg, f3));
        const __m256i oMin =
            _mm256_blendv_epi8(_mm256_blendv_epi8(offR, offG, gIsMin), offB, bIsMin);
        const __m256i o2 = _mm256_sub_epi32(offAll, oMin);
        const __m256i c0 = _mm256_i32gather_epi32(table, base, 4);
        const __m256i c1 = _mm256_i32gather_epi32(table, _mm256_add_epi32(base, o1), 4);
        const __m256i c2 = _mm256_i32gather_epi32(table, _mm256_add_epi32(base, o2), 4);
        const __m256i c3 = _mm256_i32gather_epi32(table, _mm256_add_epi32(base, offAll), 4);
        const __m256i w0 = Pair(_mm256_sub_epi32(five, f1)), w1 = Pair(_mm256_sub_epi32(f1, f2));
        const __m256i w2 = Pair(_mm256_sub_epi32(f2, f3)), w3 = Pair(f3);
        __m256i rb = _mm256_mullo_epi16(RedBlue(c0), w0);
        rb = _mm256_add_epi16(rb, _mm256_mullo_epi16(RedBlue(c1), w1));
        rb = _mm256_add_epi16(rb, _mm256_mullo_epi16(RedBlue(c2), w2));
        rb = _mm256_add_epi16(rb, _mm256_mullo_epi16(RedBlue(c3), w3));
        __m256i gg = _mm256_mullo_epi16(Green(c0), w0);
        gg = _mm256_add_epi16(gg, _mm256_mullo_epi16(Green(c1), w1));
        gg = _mm256_add_epi16(gg, _mm256_mullo_epi16(Green(c2), w2));
        gg = _mm256_add_epi16(gg, _mm256_mullo_epi16(Green(c3), w3));
        // Round and divide by 5 (the weights' sum), both halves at once.
        rb = _mm256_mulhi_epu16(_mm256_add_epi16(rb, two), mul13108);
        gg = _mm256_mulhi_epu16(_mm256_add_epi16(gg, two), mul13108);
        const __m256i mapped = _mm256_or_si256(_mm256_and_si256(rb, rbMask),
                                               _mm256_slli_epi32(_mm256_and_si256(gg, byte), 8));
        _mm256_storeu_si256(at, _mm256_blendv_epi8(mapped, p, neutral));
    }
    MapScalar(nodes, pixels + i, count - i);
}
#endif

} // namespace

void MapScalar(const std::uint32_t* nodes, std::uint32_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = MapOne(nodes, pixels[i]);
}

void Map(const std::uint32_t* nodes, std::uint32_t* pixels, std::size_t count)
{
#ifdef VANTREL_HAVE_AVX2_KERNEL
    if (__builtin_cpu_supports("avx2"))
        return MapAvx2(nodes, pixels, count);
#endif
    MapScalar(nodes, pixels, count);
}

} // namespace vantrel::vision::assist_kernel
