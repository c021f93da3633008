#include "special/recolour.h"

#include "colour/levels.h"
#include "core/image.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace vantrel;
using namespace vantrel::special;

constexpr std::uint32_t kGrey = 0xAB50A0C8u; // (80, 160, 200) under a stray top byte

std::uint32_t RedType(int level, std::uint32_t p)
{
    std::uint32_t r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
    colour::ApplyLevelFactors(level, r, g, b);
    return Rgb(r, g, b);
}

std::uint32_t BlueType(int level, std::uint32_t p)
{
    std::uint32_t r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
    colour::ApplyLevelFactors(level, b, g, r);
    return Rgb(r, g, b);
}

struct WalkCase {
    const char* name;
    std::vector<std::uint32_t> map;
    std::size_t pixels;
    std::set<std::size_t> red, blue;
    int flagMessages;
};

// What the walk does with maps as step 3 writes them, and with its quirks.
TEST(WalkMap, RecoloursExactlyWhatTheCursorMatches)
{
    const WalkCase cases[] = {
        {"page 7", {1, 10, 11, 2, 30, 7, 7, 7}, 60, {0, 10, 11}, {12, 30}, 0},
        {"page 50", {1, 10, 11, 2, 30, 50, 50, 50}, 60, {0, 10, 11}, {12, 30, 50}, 0},
        {"page 50, picture too small for the trailer",
         {1, 10, 11, 2, 30, 50, 50, 50},
         40,
         {0, 10, 11},
         {12, 30},
         0},
        {"page 1: trailer codes recolour four more",
         {2, 5, 1, 1, 1, 1},
         20,
         {6, 7, 8, 9},
         {0, 5},
         0},
        {"page 1, three trailer copies", {2, 5, 6, 1, 1, 1}, 20, {7, 8, 9}, {0, 5, 6}, 0},
        {"page 2: four more", {1, 3, 2, 2, 2, 2}, 20, {0, 3}, {4, 5, 6, 7}, 0},
        {"trailer only, page 7", {7, 7, 7, 7}, 20, {}, {}, 1},
        {"trailer only, page 0", {0, 0, 0, 0}, 20, {}, {}, 1},
        {"trailer only, page 1", {1, 1, 1, 1}, 20, {0, 1, 2, 3}, {}, 0},
        {"trailer only, page beyond the picture", {70, 70, 70, 70}, 20, {}, {}, 0},
        {"listed 1 reads as a code", {2, 1, 5, 0, 0, 0}, 20, {1, 5}, {0}, 0},
        {"entries the walk passed never match", {1, 9, 4, 12, 3, 3, 3, 3}, 20, {0, 9}, {}, 0},
        {"no entries", {}, 20, {}, {}, 0},
    };
    for (const WalkCase& c : cases) {
        for (const int level : {1, 4}) {
            std::vector<std::uint32_t> pixels(c.pixels, kGrey);
            MessageLog log;
            WalkMap(level, pixels.data(), pixels.size(), c.map.data(), c.map.size(), log);
            for (std::size_t j = 0; j < pixels.size(); ++j) {
                const std::uint32_t plain = kGrey & 0x00FFFFFFu;
                const std::uint32_t want = c.red.count(j)    ? RedType(level, plain)
                                           : c.blue.count(j) ? BlueType(level, plain)
                                                             : plain;
                EXPECT_EQ(pixels[j], want) << c.name << ", level " << level << ", pixel " << j;
            }
            EXPECT_EQ(log.Texts(),
                      std::vector<std::string>(std::size_t(c.flagMessages), kFlagError))
                << c.name;
        }
    }
}

TEST(WalkMap, FlagMessageOncePerMatchedPixel)
{
    // Under flag 5 every listed pixel is matched and reported, and keeps its colour.
    const std::vector<std::uint32_t> map = {5, 6, 8, 5, 5, 5};
    std::vector<std::uint32_t> pixels(20, kGrey);
    MessageLog log;
    WalkMap(2, pixels.data(), pixels.size(), map.data(), map.size(), log);
    EXPECT_EQ(log.Texts().size(), 3u); // pixels 5, 6 and 8
    for (const std::uint32_t p : pixels)
        EXPECT_EQ(p, kGrey & 0x00FFFFFFu);
}

// A mask recolours its pixels as the walk recolours listed ones: red-type
// where it holds 255, blue-type where 64; any other value leaves the pixel.
TEST(RecolourMask, RedTypeAndBlueTypeByMaskValue)
{
    const std::vector<std::uint8_t> mask = {0, 255, 255, 64, 0, 128, 64, 255, 1, 0};
    std::vector<std::uint32_t> original(mask.size());
    for (std::uint32_t i = 0; i < original.size(); ++i)
        original[i] = 0xCD000000u | Rgb(40 + 20 * i, 230 - 15 * i, 90 + 9 * i);
    for (const int level : {0, 1, 2, 3, 4}) {
        std::vector<std::uint32_t> pixels = original;
        RecolourMask(level, pixels.data(), pixels.size(), mask.data());
        for (std::size_t i = 0; i < mask.size(); ++i) {
            const std::uint32_t plain = original[i] & 0x00FFFFFFu;
            const std::uint32_t want = mask[i] == 255  ? RedType(level, plain)
                                       : mask[i] == 64 ? BlueType(level, plain)
                                                       : plain;
            EXPECT_EQ(pixels[i], want) << "level " << level << ", pixel " << i;
        }
    }
}

TEST(RecolourMask, WithoutAMaskOnlyClearsTopBytes)
{
    std::vector<std::uint32_t> pixels(5, kGrey);
    RecolourMask(2, pixels.data(), pixels.size(), nullptr);
    for (const std::uint32_t p : pixels)
        EXPECT_EQ(p, kGrey & 0x00FFFFFFu);
    RecolourMask(2, nullptr, 5, nullptr); // nothing to do, nothing touched
}

} // namespace
