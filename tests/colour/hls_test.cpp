#include "colour/hls.h"

#include <gtest/gtest.h>

namespace {

using vantrel::colour::Hls;
using vantrel::colour::RGBtoHLS;

struct HlsCase {
    unsigned r, g, b;
    unsigned lum, sat;
};

class HlsTable : public testing::TestWithParam<HlsCase> {};

TEST_P(HlsTable, LightnessAndSaturation)
{
    const auto& c = GetParam();
    const Hls hls = RGBtoHLS((c.r << 16) | (c.g << 8) | c.b);
    EXPECT_EQ(hls.lum, c.lum);
    EXPECT_EQ(hls.sat, c.sat);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HlsTable,
    testing::Values(HlsCase{0, 0, 0, 0, 0}, HlsCase{255, 255, 255, 255, 0},
                    HlsCase{128, 128, 128, 128, 0}, HlsCase{255, 0, 0, 128, 255},
                    HlsCase{0, 255, 0, 128, 255}, HlsCase{0, 0, 255, 128, 255},
                    HlsCase{128, 0, 0, 64, 255},
                    // the switch of saturation formula at max + min = 254 / 255
                    HlsCase{200, 54, 54, 127, 147}, HlsCase{200, 55, 55, 128, 145},
                    HlsCase{128, 128, 255, 192, 255}, HlsCase{200, 60, 60, 130, 143},
                    HlsCase{240, 240, 224, 232, 89}, HlsCase{87, 74, 74, 81, 21},
                    HlsCase{88, 75, 75, 82, 20}));

TEST(Hls, IgnoresTopByte)
{
    EXPECT_EQ(RGBtoHLS(0xAB00FF00u), RGBtoHLS(0x0000FF00u));
}

} // namespace
