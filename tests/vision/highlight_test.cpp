#include "vision/highlight.h"

#include "vision/colourspace.h"
#include "vision/deltae.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace vantrel::vision {
namespace {

std::uint32_t Clamp8(int v)
{
    return std::uint32_t(std::clamp(v, 0, 255));
}

// Around each centre, colours a few code values away in every channel (so
// distances fall on both sides of small tolerances), then random colours for
// the large ones; the top byte carries junk the measuring must ignore.
Image Fixture(int width, int height, std::initializer_list<std::uint32_t> centres, unsigned seed)
{
    Image img(width, height);
    constexpr int kOffsets[] = {-12, -6, -3, -1, 0, 1, 3, 6, 12};
    std::mt19937 rng(seed);
    std::size_t i = 0;
    for (std::uint32_t c : centres)
        for (int dr : kOffsets)
            for (int dg : kOffsets)
                for (int db : kOffsets)
                    if (i < img.count())
                        img.pixels[i++] = (rng() & 0xFF000000u) | Rgb(Clamp8(int(RedOf(c)) + dr),
                                                                      Clamp8(int(GreenOf(c)) + dg),
                                                                      Clamp8(int(BlueOf(c)) + db));
    for (; i < img.count(); ++i)
        img.pixels[i] = std::uint32_t(rng());
    std::shuffle(img.pixels.begin(), img.pixels.end(), rng);
    return img;
}

// A finished frame that differs from the original everywhere, with a top byte
// set as the frame stages set it.
Image Recoloured(const Image& original)
{
    Image frame = original;
    for (std::uint32_t& p : frame.pixels)
        p = 0xFF000000u | ((p ^ 0x5A3C1Eu) & 0xFFFFFFu);
    return frame;
}

// What the highlight must show at frame pixel i, from a direct CIEDE2000.
std::uint32_t Expected(const Image& original, const Image& frame, std::size_t i,
                       std::uint32_t picked, float tolerance, bool flipped)
{
    const std::size_t o = flipped ? original.count() - 1 - i : i;
    const float d = DeltaE2000(SrgbToLab(picked), SrgbToLab(original.pixels[o]));
    return d <= tolerance ? frame.pixels[i] : HighlightFade(frame.pixels[i]);
}

void CheckAgainstDirect(const Image& original, std::uint32_t picked, float tolerance, bool flipped,
                        int threads = 0)
{
    Image frame = Recoloured(original);
    if (flipped)
        std::reverse(frame.pixels.begin(), frame.pixels.end());
    const ColourHighlight h(original.View(), picked, threads);
    Image out(original.width, original.height);
    ASSERT_TRUE(h.Apply(frame.View(), out.View(), tolerance, flipped));
    int kept = 0, wrong = 0;
    for (std::size_t i = 0; i < out.count(); ++i) {
        const std::uint32_t want = Expected(original, frame, i, picked, tolerance, flipped);
        kept += want == frame.pixels[i];
        if (out.pixels[i] != want && ++wrong <= 5)
            ADD_FAILURE() << "pixel " << i << " picked " << std::hex << picked << std::dec
                          << " tolerance " << tolerance << (flipped ? " flipped" : "");
    }
    EXPECT_EQ(wrong, 0);
    // The fixture puts pixels on both sides of every tolerance checked.
    EXPECT_GT(kept, 0);
    EXPECT_LT(std::size_t(kept), out.count());
}

struct Case {
    std::uint32_t picked;
    float tolerance;
};
constexpr Case kCases[] = {
    {0xC83C32, kHighlightToleranceMin},
    {0xC83C32, 2.5f},
    {0xC83C32, kHighlightToleranceDefault},
    {0x6E8C3C, 1.25f},
    {0x6E8C3C, 4.0f},
    {0x6E8C3C, 20.0f},
    {0x808080, 3.0f},
    {0x808080, 10.75f},
    {0x2850B4, 7.5f},
    {0x2850B4, kHighlightToleranceMax},
    {0xF0E6D2, 1.5f},
    {0xF0E6D2, 30.0f},
};

TEST(Highlight, KeepsExactlyThePixelsWithinTheTolerance)
{
    const Image original = Fixture(100, 40, {0xC83C32, 0x6E8C3C, 0x808080, 0x2850B4, 0xF0E6D2}, 1);
    for (const Case& c : kCases)
        for (bool flipped : {false, true})
            CheckAgainstDirect(original, c.picked, c.tolerance, flipped);
}

TEST(Highlight, LargePicturesGiveTheSameCodesOnAnyNumberOfThreads)
{
    // Large enough for the colour table and threads.
    const Image original = Fixture(300, 200, {0xC83C32, 0x6E8C3C, 0x808080}, 2);
    for (const Case& c : {kCases[1], kCases[4], kCases[7]}) {
        CheckAgainstDirect(original, c.picked, c.tolerance, false, 2);
        CheckAgainstDirect(original, c.picked, c.tolerance, true, 3);
        const ColourHighlight one(original.View(), c.picked, 1);
        const ColourHighlight three(original.View(), c.picked, 3);
        EXPECT_TRUE(std::ranges::equal(one.Codes(), three.Codes()));
    }
}

TEST(Highlight, ThePickedColourIsAlwaysKept)
{
    const Image original = Fixture(50, 30, {0x3C78C8}, 3);
    for (std::uint32_t picked : {original.pixels[0], original.pixels[777], 0x3C78C8u}) {
        const ColourHighlight h(original.View(), picked);
        for (std::size_t i = 0; i < original.count(); ++i)
            if ((original.pixels[i] & 0xFFFFFFu) == (picked & 0xFFFFFFu)) {
                EXPECT_EQ(h.Codes()[i], 0);
                EXPECT_TRUE(h.Keeps(i, kHighlightToleranceMin));
            }
    }
}

TEST(Highlight, DistanceCodesAndThresholdsCompareInQuarterUnits)
{
    EXPECT_EQ(HighlightDistanceCode(0.0f), 0);
    EXPECT_EQ(HighlightDistanceCode(2.5f), 10);
    EXPECT_EQ(HighlightDistanceCode(std::nextafter(2.5f, 3.0f)), 11);
    EXPECT_EQ(HighlightDistanceCode(std::nextafter(2.5f, 0.0f)), 10);
    EXPECT_EQ(HighlightDistanceCode(63.25f), 253);
    EXPECT_EQ(HighlightDistanceCode(63.5f), kHighlightFarCode);
    EXPECT_EQ(HighlightDistanceCode(1e30f), kHighlightFarCode);
    EXPECT_EQ(HighlightDistanceCode(std::nanf("")), kHighlightFarCode);

    EXPECT_EQ(HighlightThreshold(kHighlightToleranceDefault), 40);
    EXPECT_EQ(HighlightThreshold(10.2f), 40);
    EXPECT_EQ(HighlightThreshold(10.25f), 41);
    EXPECT_EQ(HighlightThreshold(0.0f), HighlightThreshold(kHighlightToleranceMin));
    EXPECT_EQ(HighlightThreshold(-3.0f), HighlightThreshold(kHighlightToleranceMin));
    EXPECT_EQ(HighlightThreshold(std::nanf("")), HighlightThreshold(kHighlightToleranceMin));
    EXPECT_EQ(HighlightThreshold(1000.0f), 200);
    EXPECT_LT(HighlightThreshold(kHighlightToleranceMax), kHighlightFarCode);
    // Steps from the default stay on the quarter grid and inside the range.
    EXPECT_EQ(std::fmod(kHighlightToleranceStep * kHighlightUnitsPerDeltaE, 1.0f), 0.0f);
    EXPECT_EQ(std::fmod(kHighlightToleranceDefault * kHighlightUnitsPerDeltaE, 1.0f), 0.0f);
    EXPECT_GE(kHighlightToleranceDefault, kHighlightToleranceMin);
    EXPECT_LE(kHighlightToleranceDefault, kHighlightToleranceMax);
}

TEST(Highlight, TolerancesOutsideTheRangeActAsItsEnds)
{
    const Image original = Fixture(40, 40, {0x966432}, 4);
    const Image frame = Recoloured(original);
    const ColourHighlight h(original.View(), 0x966432);
    Image low(40, 40), lowest(40, 40), high(40, 40), highest(40, 40);
    ASSERT_TRUE(h.Apply(frame.View(), low.View(), kHighlightToleranceMin, false));
    ASSERT_TRUE(h.Apply(frame.View(), lowest.View(), -1.0f, false));
    ASSERT_TRUE(h.Apply(frame.View(), high.View(), kHighlightToleranceMax, false));
    ASSERT_TRUE(h.Apply(frame.View(), highest.View(), 500.0f, false));
    EXPECT_EQ(low, lowest);
    EXPECT_EQ(high, highest);
}

TEST(Highlight, FadedPixelsAreLightGreysWithTheirTopByte)
{
    for (std::uint32_t p : {0x00000000u, 0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0xAB0000FFu,
                            0x00FFFFFFu, 0x12345678u, 0xFF808080u}) {
        const std::uint32_t f = HighlightFade(p);
        EXPECT_EQ(f >> 24, p >> 24);
        EXPECT_EQ(RedOf(f), GreenOf(f));
        EXPECT_EQ(GreenOf(f), BlueOf(f));
        EXPECT_GE(RedOf(f), 128u); // at least half way to white
        // Lighter than the pixel's own luma, and white stays white.
        const std::uint32_t luma = (77 * RedOf(p) + 150 * GreenOf(p) + 29 * BlueOf(p) + 128) >> 8;
        EXPECT_GE(RedOf(f), luma);
    }
    EXPECT_EQ(HighlightFade(0x00FFFFFF), 0x00FFFFFFu);
    // Darker pixels stay darker: the picture stays readable under the highlight.
    EXPECT_LT(RedOf(HighlightFade(0x202020)), RedOf(HighlightFade(0xC0C0C0)));
}

TEST(Highlight, AppliesInPlace)
{
    const Image original = Fixture(30, 20, {0x50A050}, 5);
    const Image frame = Recoloured(original);
    const ColourHighlight h(original.View(), 0x50A050);
    Image apart(30, 20);
    Image inPlace = frame;
    ASSERT_TRUE(h.Apply(frame.View(), apart.View(), 6.0f, true));
    ASSERT_TRUE(h.Apply(inPlace.View(), inPlace.View(), 6.0f, true));
    EXPECT_EQ(apart, inPlace);
}

TEST(Highlight, EdgeCases)
{
    // One pixel: kept at any tolerance when picked, faded when far away.
    Image one(1, 1);
    one.pixels[0] = 0x11C0FFEEu;
    Image frame(1, 1), out(1, 1);
    frame.pixels[0] = 0xFF102030u;
    for (bool flipped : {false, true}) {
        ASSERT_TRUE(ColourHighlight(one.View(), 0xC0FFEE)
                        .Apply(frame.View(), out.View(), kHighlightToleranceMin, flipped));
        EXPECT_EQ(out.pixels[0], frame.pixels[0]);
        ASSERT_TRUE(ColourHighlight(one.View(), 0x000000)
                        .Apply(frame.View(), out.View(), kHighlightToleranceMax, flipped));
        EXPECT_EQ(out.pixels[0], HighlightFade(frame.pixels[0]));
    }

    // Nothing picked, an empty picture, or a frame of another size: no change.
    const Image empty;
    const ColourHighlight none;
    const ColourHighlight ofEmpty(empty.View(), 0x808080);
    EXPECT_TRUE(none.Empty());
    EXPECT_TRUE(ofEmpty.Empty());
    EXPECT_FALSE(ofEmpty.Keeps(0, kHighlightToleranceMax));
    Image other(2, 1);
    other.pixels = {0x01020304u, 0x05060708u};
    const Image before = other;
    EXPECT_FALSE(none.Apply(other.View(), other.View(), 10.0f, false));
    EXPECT_FALSE(ofEmpty.Apply(other.View(), other.View(), 10.0f, false));
    const ColourHighlight ofOne(one.View(), 0xC0FFEE);
    EXPECT_FALSE(ofOne.Apply(other.View(), other.View(), 10.0f, false));
    EXPECT_FALSE(ofOne.Apply(frame.View(), other.View(), 10.0f, false));
    EXPECT_EQ(other, before);
    EXPECT_FALSE(ofOne.Keeps(1, kHighlightToleranceMax)); // past the end
}

} // namespace
} // namespace vantrel::vision
