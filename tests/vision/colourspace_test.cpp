#include "vision/colourspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace vantrel::vision {
namespace {

TEST(ColourSpace, TransferFunctionMatchesTheStandardAndRoundTrips)
{
    // IEC 61966-2-1: the linear segment ends at code 0.04045 (linear 0.0031308).
    EXPECT_FLOAT_EQ(SrgbToLinear(std::uint8_t{0}), 0.0f);
    EXPECT_FLOAT_EQ(SrgbToLinear(std::uint8_t{255}), 1.0f);
    EXPECT_NEAR(SrgbToLinear(std::uint8_t{10}), 10.0 / 255.0 / 12.92, 1e-7);
    EXPECT_NEAR(SrgbToLinear(std::uint8_t{128}), 0.2158605, 1e-6);
    EXPECT_NEAR(LinearToSrgb(0.0031308f), 0.04045f, 1e-5);
    for (int v = 0; v < 256; ++v) {
        const float lin = SrgbToLinear(static_cast<std::uint8_t>(v));
        EXPECT_NEAR(lin, SrgbToLinear(float(v) / 255.0f), 1e-6) << v;
        EXPECT_EQ(LinearToSrgb8(lin), v);
    }
    EXPECT_EQ(LinearToSrgb8(-0.5f), 0);
    EXPECT_EQ(LinearToSrgb8(7.0f), 255);
}

// Known conversions. Primaries and white: CIELAB of the sRGB primaries under
// D65 as tabulated by B. Lindbloom ("RGB/XYZ matrices", sRGB, D65); XYZ of
// sRGB (128, 200, 255): the srgb2xyz worked example of the R package
// munsellinterpol (Y = 100 scale there), which uses the 4-digit IEC matrix,
// hence the looser tolerance on XYZ.
TEST(ColourSpace, KnownSrgbToLabConversions)
{
    struct Case {
        std::uint32_t rgb;
        float L, a, b;
    };
    const Case cases[] = {
        {0xFFFFFF, 100.0f, 0.0f, 0.0f},
        {0x000000, 0.0f, 0.0f, 0.0f},
        {0xFF0000, 53.2408f, 80.0925f, 67.2032f},
        {0x00FF00, 87.7347f, -86.1827f, 83.1793f},
        {0x0000FF, 32.2970f, 79.1875f, -107.8602f},
    };
    for (const Case& c : cases) {
        const Lab lab = SrgbToLab(c.rgb);
        EXPECT_NEAR(lab.L, c.L, 0.005) << std::hex << c.rgb;
        EXPECT_NEAR(lab.a, c.a, 0.005) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.b, 0.005) << std::hex << c.rgb;
        EXPECT_EQ(LabToSrgb(lab), c.rgb);
    }
    const Xyz xyz = LinearToXyz(PixelToLinear(0x80C8FF));
    EXPECT_NEAR(xyz.X, 0.4760334, 3e-4);
    EXPECT_NEAR(xyz.Y, 0.5311601, 3e-4);
    EXPECT_NEAR(xyz.Z, 1.023549, 3e-4);
    // Neutral greys have no chroma at any lightness.
    for (std::uint32_t v = 0; v < 256; v += 17) {
        const Lab g = SrgbToLab(v * 0x010101u);
        EXPECT_NEAR(g.a, 0.0, 2e-3) << v;
        EXPECT_NEAR(g.b, 0.0, 2e-3) << v;
    }
}

TEST(ColourSpace, EveryStepRoundTrips)
{
    // A coarse walk over the cube, including the corners and the dark end where
    // CIELAB switches to its linear segment.
    for (std::uint32_t r = 0; r < 256; r += 15)
        for (std::uint32_t g = 0; g < 256; g += 15)
            for (std::uint32_t b = 0; b < 256; b += 15) {
                const std::uint32_t rgb = r << 16 | g << 8 | b;
                ASSERT_EQ(LabToSrgb(SrgbToLab(rgb)), rgb) << std::hex << rgb;
                const LinearRgb lin = PixelToLinear(rgb);
                const LinearRgb back = XyzToLinear(LinearToXyz(lin));
                ASSERT_NEAR(back.r, lin.r, 1e-5);
                ASSERT_NEAR(back.g, lin.g, 1e-5);
                ASSERT_NEAR(back.b, lin.b, 1e-5);
            }
    EXPECT_EQ(SrgbToLab(0xFF123456).L, SrgbToLab(0x00123456).L) << "top byte ignored";
}

TEST(ColourSpace, GamutHueAndChroma)
{
    EXPECT_TRUE(InSrgbGamut(SrgbToLab(0x00FF00)));
    EXPECT_FALSE(InSrgbGamut(Lab{50, 120, 0}));
    EXPECT_EQ(LabToSrgb(Lab{50, 120, 0}) >> 24, 0u);
    EXPECT_NEAR(Chroma(Lab{50, 3, 4}), 5.0, 1e-6);
    EXPECT_NEAR(HueDegrees(Lab{50, 0, -2}), 270.0, 1e-4);
    EXPECT_NEAR(HueDegrees(Lab{50, -1, 0}), 180.0, 1e-4);
}

} // namespace
} // namespace vantrel::vision
