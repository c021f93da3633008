#include "vision/testplate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vantrel::vision {
namespace {

TEST(TestPlate, EveryKindIsReproducibleWithExactTruth)
{
    for (PlateKind kind : kPlateKinds) {
        const TestPlate p = DrawTestPlate(kind, 7, 240);
        SCOPED_TRACE(PlateKindName(kind));
        EXPECT_EQ(ParsePlateKind(PlateKindName(kind)), kind);
        ASSERT_EQ(p.width, 240);
        ASSERT_EQ(p.pixels.size(), 240u * 240u);
        EXPECT_EQ(DrawTestPlate(kind, 7, 240).pixels, p.pixels) << "same seed, same plate";
        EXPECT_NE(DrawTestPlate(kind, 8, 240).pixels, p.pixels);
        EXPECT_FALSE(p.figure.empty());
        // Each dot lies wholly in one class; labels live exactly on the dots.
        std::map<int, int> classOf;
        std::size_t figure = 0, background = 0;
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            ASSERT_EQ(p.pixels[i] >> 24, 0u);
            ASSERT_TRUE(p.mask[i] == 0 || p.mask[i] == 128 || p.mask[i] == 255);
            ASSERT_EQ(p.labels[i] == 0, p.mask[i] == 0);
            if (p.labels[i]) {
                auto [it, inserted] = classOf.emplace(p.labels[i], p.mask[i]);
                ASSERT_EQ(it->second, p.mask[i]) << "dot " << p.labels[i];
            }
            figure += p.mask[i] == 255;
            background += p.mask[i] == 128;
        }
        EXPECT_GT(figure, 800u);
        EXPECT_GT(background, 3 * figure);
        EXPECT_GT(classOf.size(), 200u);
        // A border of paper all round.
        for (int i = 0; i < 240; ++i)
            for (std::size_t at : {std::size_t(i), std::size_t(239 * 240 + i), std::size_t(i * 240),
                                   std::size_t(i * 240 + 239)})
                ASSERT_EQ(p.mask[at], 0);
    }
    EXPECT_EQ(ParsePlateKind("olive"), std::nullopt);
}

} // namespace
} // namespace vantrel::vision
