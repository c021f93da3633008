#include "colour/direct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

using vantrel::colour::OperColor;
using vantrel::colour::OperColorInto;

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (r << 16) | (g << 8) | b;
}

struct DirectCase {
    std::uint32_t pixel;
    std::array<std::uint32_t, 4> expected; // levels 1..4
};

constexpr std::array<std::uint32_t, 4> Same(std::uint32_t p)
{
    return {p, p, p, p};
}

class DirectTable : public testing::TestWithParam<DirectCase> {};

TEST_P(DirectTable, WorkedExamples)
{
    const auto& c = GetParam();
    for (int level = 1; level <= 4; ++level) {
        std::uint32_t p = c.pixel;
        OperColor(level, &p, 1);
        EXPECT_EQ(p, c.expected[level - 1])
            << std::hex << "pixel " << c.pixel << " level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectTable,
    testing::Values(
        DirectCase{Rgb(200, 60, 60),
                   {Rgb(220, 53, 53), Rgb(229, 41, 41), Rgb(255, 30, 30), Rgb(255, 12, 12)}},
        DirectCase{Rgb(60, 200, 60),
                   {Rgb(53, 179, 66), Rgb(41, 139, 68), Rgb(30, 100, 83), Rgb(12, 40, 96)}},
        DirectCase{Rgb(60, 60, 200),
                   {Rgb(53, 53, 220), Rgb(41, 41, 229), Rgb(30, 30, 255), Rgb(12, 12, 255)}},
        DirectCase{Rgb(200, 200, 100),
                   {Rgb(220, 179, 89), Rgb(229, 139, 69), Rgb(255, 100, 50), Rgb(255, 40, 20)}},
        DirectCase{Rgb(200, 100, 200),
                   {Rgb(220, 89, 179), Rgb(229, 69, 139), Rgb(255, 50, 100), Rgb(255, 20, 40)}},
        DirectCase{Rgb(100, 200, 200),
                   {Rgb(89, 179, 220), Rgb(69, 139, 229), Rgb(50, 100, 255), Rgb(20, 40, 255)}},
        DirectCase{Rgb(240, 240, 224),
                   {Rgb(255, 215, 201), Rgb(255, 167, 156), Rgb(255, 120, 112), Rgb(255, 48, 44)}},
        DirectCase{Rgb(255, 229, 229),
                   {Rgb(255, 206, 206), Rgb(255, 160, 160), Rgb(255, 114, 114), Rgb(255, 45, 45)}},
        DirectCase{Rgb(255, 230, 230), Same(Rgb(255, 230, 230))},
        DirectCase{Rgb(51, 20, 10),
                   {Rgb(56, 17, 8), Rgb(58, 13, 6), Rgb(71, 10, 5), Rgb(81, 4, 2)}},
        DirectCase{Rgb(50, 20, 10), Same(Rgb(50, 20, 10))},
        DirectCase{Rgb(87, 74, 74),
                   {Rgb(95, 66, 66), Rgb(100, 51, 51), Rgb(121, 37, 37), Rgb(139, 14, 14)}},
        DirectCase{Rgb(88, 75, 75), Same(Rgb(88, 75, 75))},
        DirectCase{Rgb(128, 128, 128), Same(Rgb(128, 128, 128))},
        // pure green only darkens: its boosted channel, blue, is 0
        DirectCase{Rgb(0, 255, 0), {Rgb(0, 229, 0), Rgb(0, 178, 0), Rgb(0, 127, 0), Rgb(0, 51, 0)}},
        DirectCase{Rgb(255, 0, 0), Same(Rgb(255, 0, 0))},
        DirectCase{Rgb(0, 0, 255), Same(Rgb(0, 0, 255))}));

TEST(Direct, LevelZeroAndEmptyBuffersChangeNothing)
{
    std::vector<std::uint32_t> pixels = {0xFFC83C3Cu, Rgb(60, 200, 60)};
    const auto before = pixels;
    OperColor(0, pixels.data(), 2);
    EXPECT_EQ(pixels, before);
    OperColor(2, pixels.data(), 0);
    EXPECT_EQ(pixels, before);
}

TEST(Direct, TopByteClearedOnlyOnEnhancedPixels)
{
    std::array<std::uint32_t, 2> pixels = {0xAB000000u | Rgb(200, 60, 60),
                                           0xAB000000u | Rgb(128, 128, 128)};
    OperColor(1, pixels.data(), 2);
    EXPECT_EQ(pixels[0], Rgb(220, 53, 53));
    EXPECT_EQ(pixels[1], 0xAB000000u | Rgb(128, 128, 128));
}

// A plain transcription of the algorithm, with its divisions and double
// products, that the vectorised kernel must equal on every colour.
std::uint32_t Reference(int level, std::uint32_t p)
{
    static constexpr float kUp[5] = {0, 1.1f, 1.15f, 1.4f, 1.6f};
    static constexpr float kDown[5] = {0, 0.9f, 0.7f, 0.5f, 0.2f};
    const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    const std::uint32_t mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const std::uint32_t lum = ((mx + mn) * 255 + 255) / 510;
    std::uint32_t sat = 0;
    if (mx != mn) {
        const std::uint32_t d = mx - mn, s = mx + mn;
        sat = lum <= 127 ? (d * 255 + s / 2) / s : (d * 255 + (510 - s) / 2) / (510 - s);
    }
    if (!(lum < 243 && lum > 30 && sat > 20))
        return p;
    auto up = [&](std::uint32_t v) {
        return std::min<std::uint32_t>(255, std::uint32_t(double(v) * double(kUp[level])));
    };
    auto down = [&](std::uint32_t v) { return std::uint32_t(double(v) * double(kDown[level])); };
    if (r == mx)
        return Rgb(up(r), down(g), down(b));
    return Rgb(down(r), down(g), up(b));
}

TEST(Direct, EqualsPlainTranscriptionOnAllColours)
{
    std::vector<std::uint32_t> all(1u << 24);
    for (int level = 1; level <= 4; ++level) {
        for (std::uint32_t i = 0; i < all.size(); ++i)
            all[i] = i;
        OperColor(level, all.data(), static_cast<std::uint32_t>(all.size()));
        for (std::uint32_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(all[i], Reference(level, i))
                << std::hex << "colour " << i << " level " << level;
    }
}

// The one-pass frame equals the passes it replaces: a copy with the top byte
// cleared, OperColor, the turn and the top byte; for every level, both
// directions, in place or into another buffer, across chunk boundaries and
// whatever the source's top bytes hold.
TEST(Direct, IntoEqualsCopyEnhanceTurnAndTopByte)
{
    std::mt19937 rng(7);
    for (const std::uint32_t count : {0u, 1u, 2u, 511u, 512u, 513u, 1500u}) {
        std::vector<std::uint32_t> source(count);
        for (auto& p : source)
            p = static_cast<std::uint32_t>(rng()); // random top bytes too
        for (int level = 0; level <= 5; ++level) {
            for (const bool reversed : {false, true}) {
                for (const std::uint32_t top : {0u, 0xFF000000u}) {
                    std::vector<std::uint32_t> expected(source);
                    for (auto& p : expected)
                        p &= 0x00FFFFFFu;
                    OperColor(level, expected.data(), count);
                    if (reversed)
                        std::reverse(expected.begin(), expected.end());
                    for (auto& p : expected)
                        p |= top;

                    std::vector<std::uint32_t> into(count, 0x12345678u);
                    OperColorInto(level, source.data(), into.data(), count, top, reversed);
                    ASSERT_EQ(into, expected) << "count " << count << " level " << level
                                              << " reversed " << reversed << " top " << top;
                    std::vector<std::uint32_t> inPlace(source);
                    OperColorInto(level, inPlace.data(), inPlace.data(), count, top, reversed);
                    ASSERT_EQ(inPlace, expected) << "in place: count " << count << " level "
                                                 << level << " reversed " << reversed;
                }
            }
        }
    }
}

TEST(Direct, IntoOnlyTheTopByteOfTopCounts)
{
    const std::uint32_t grey = Rgb(128, 128, 128), red = Rgb(200, 60, 60);
    const std::array<std::uint32_t, 2> source = {0xAB000000u | grey, red};
    std::array<std::uint32_t, 2> out{};
    OperColorInto(1, source.data(), out.data(), 2, 0xFF00FF00u);
    EXPECT_EQ(out[0], 0xFF000000u | grey);
    EXPECT_EQ(out[1], 0xFF000000u | Rgb(220, 53, 53));
}

// Frames of many megapixels take another way to memory; whatever the
// destination's alignment, they hold the same pixels.
TEST(Direct, IntoLargeFramesAtAnyAlignment)
{
    constexpr std::uint32_t kCount = 3'000'037;
    std::vector<std::uint32_t> source(kCount);
    std::mt19937 rng(3);
    for (auto& p : source)
        p = static_cast<std::uint32_t>(rng());
    std::vector<std::uint32_t> out(kCount + 16);
    for (int level : {0, 3}) {
        for (const bool reversed : {false, true}) {
            std::vector<std::uint32_t> expected(source);
            OperColorInto(level, expected.data(), expected.data(), kCount, 0xFF000000u, reversed);
            for (const std::uint32_t offset : {0u, 1u, 7u}) {
                OperColorInto(level, source.data(), out.data() + offset, kCount, 0xFF000000u,
                              reversed);
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + offset))
                    << "level " << level << " reversed " << reversed << " offset " << offset;
            }
        }
    }
}

} // namespace
