#include "colour/levels.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using vantrel::colour::ApplyLevelFactors;

struct LevelCase {
    std::uint32_t input;
    std::array<std::uint32_t, 4> boosted; // levels 1..4
    std::array<std::uint32_t, 4> damped;
};

class LevelTable : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, ProductsAreTruncatedFromExactFloatFactors)
{
    const auto& c = GetParam();
    for (int level = 1; level <= 4; ++level) {
        std::uint32_t up = c.input, d1 = c.input, d2 = c.input;
        ApplyLevelFactors(level, up, d1, d2);
        EXPECT_EQ(up, c.boosted[level - 1]) << "level " << level;
        EXPECT_EQ(d1, c.damped[level - 1]) << "level " << level;
        EXPECT_EQ(d2, c.damped[level - 1]) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTable,
                         testing::Values(LevelCase{10, {11, 11, 13, 16}, {8, 6, 5, 2}},
                                         LevelCase{100, {110, 114, 139, 160}, {89, 69, 50, 20}},
                                         LevelCase{200, {220, 229, 255, 255}, {179, 139, 100, 40}},
                                         LevelCase{255, {255, 255, 255, 255}, {229, 178, 127, 51}},
                                         LevelCase{
                                             240, {255, 255, 255, 255}, {215, 167, 120, 48}}));

TEST(Levels, LevelsWithoutFactorsChangeNothing)
{
    for (int level : {0, -1, 5, 100}) {
        std::uint32_t a = 100, b = 200, c = 7;
        ApplyLevelFactors(level, a, b, c);
        EXPECT_EQ(a, 100u);
        EXPECT_EQ(b, 200u);
        EXPECT_EQ(c, 7u);
    }
}

} // namespace
