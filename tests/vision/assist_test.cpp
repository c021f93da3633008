#include "vision/assist.h"
#include "vision/assistkernel.h"
#include "vision/deltae.h"
#include "vision/legibility.h"
#include "vision/testplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vantrel::vision {
namespace {

constexpr Deficiency kTypes[] = {Deficiency::Protan, Deficiency::Deutan};

TEST(Assist, TablesExistForTheFourLevelsOfProtanAndDeutan)
{
    for (Deficiency d : kTypes)
        for (int level = 1; level <= 4; ++level) {
            const auto t = BuildAssistTable(d, level);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->Type(), d);
            EXPECT_EQ(t->Level(), level);
        }
    EXPECT_FALSE(BuildAssistTable(Deficiency::Protan, 0));
    EXPECT_FALSE(BuildAssistTable(Deficiency::Deutan, 5));
    EXPECT_FALSE(BuildAssistTable(Deficiency::None, 2));
}

// Greys, black, white and paper stay as they are, exactly for neutral pixels,
// imperceptibly for near-white paper with a tint and a little noise.
TEST(Assist, LeavesGreysAndPaperAlone)
{
    for (Deficiency d : kTypes)
        for (int level = 1; level <= 4; ++level) {
            const auto t = BuildAssistTable(d, level);
            std::vector<std::uint32_t> greys;
            for (std::uint32_t v = 0; v < 256; ++v)
                for (std::uint32_t tint : {0x000000u, 0x010000u, 0x000200u, 0x020002u, 0x000101u})
                    if (v * 0x010101u + tint <= 0xFFFFFFu && ((v + 2) & 0x100) == 0)
                        greys.push_back(v * 0x010101u + tint);
            std::vector<std::uint32_t> out = greys;
            ApplyAssist(*t, {out.data(), int(out.size()), 1});
            EXPECT_EQ(out, greys) << DeficiencyName(d) << " level " << level;

            // Paper: warm, cool, pinkish and greenish near-whites.
            std::mt19937 rng(level);
            std::uniform_int_distribution<int> noise(-3, 3);
            for (std::uint32_t paper : {0xF4F1E8u, 0xEEF0F2u, 0xF6EEEEu, 0xEEF4EEu, 0xFAF8F0u}) {
                std::vector<std::uint32_t> px(4000);
                for (auto& p : px) {
                    auto ch = [&](int s) {
                        return std::uint32_t(
                            std::clamp(int((paper >> s) & 0xFF) + noise(rng), 0, 255));
                    };
                    p = Rgb(ch(16), ch(8), ch(0));
                }
                std::vector<std::uint32_t> mapped = px;
                ApplyAssist(*t, {mapped.data(), int(mapped.size()), 1});
                float worst = 0;
                for (std::size_t i = 0; i < px.size(); ++i)
                    worst = std::max(worst, DeltaE2000(SrgbToLab(px[i]), SrgbToLab(mapped[i])));
                EXPECT_LT(worst, 2.0f) << std::hex << paper << ' ' << DeficiencyName(d) << level;
            }
        }
}

TEST(Assist, TableFollowsTheExactMappingAndKernelsAgree)
{
    std::mt19937 rng(5);
    std::vector<std::uint32_t> px(20003); // not a multiple of 8: the tail goes the scalar way
    for (auto& p : px)
        p = rng() & 0xFFFFFFFFu; // top byte set too: it must be ignored
    for (Deficiency d : kTypes) {
        const auto t = BuildAssistTable(d, 2);
        std::vector<std::uint32_t> fast = px, plain = px;
        ApplyAssist(*t, {fast.data(), int(fast.size()), 1});
        assist_kernel::MapScalar(t->Nodes(), plain.data(), plain.size());
        EXPECT_EQ(fast, plain) << "the vector and portable kernels agree";
        // On the grid nodes the table is the mapping itself.
        for (std::uint32_t rgb : {0x0A6E32u, 0xFF0000u, 0x00FF00u, 0xC8B45Au, 0x5F2DF0u})
            EXPECT_EQ(t->Map(rgb), AssistPixel(rgb, AssistParameters(d, 2))) << std::hex << rgb;
        std::vector<float> errors;
        for (std::size_t i = 0; i < px.size(); ++i) {
            EXPECT_EQ(fast[i] >> 24, 0u);
            const std::uint32_t exact = AssistPixel(px[i] & 0xFFFFFFu, AssistParameters(d, 2));
            errors.push_back(DeltaE2000(SrgbToLab(exact), SrgbToLab(fast[i])));
        }
        std::sort(errors.begin(), errors.end());
        EXPECT_LT(errors[errors.size() / 2], 0.5f) << "median";
        EXPECT_LT(errors[errors.size() * 99 / 100], 2.0f) << "99th percentile";
    }
}

// On a red-on-olive plate, which dichromats read poorly, assist reading at
// level 2 makes the figure plain for both types under both simulations, and
// a colour-normal reader keeps it.
TEST(Assist, MakesTheFigureOfARedOnOlivePlateLegible)
{
    const TestPlate plate = DrawTestPlate(PlateKind::RedOnOlive, 3, 360);
    const PlateTruth truth{plate.mask.data(), plate.labels.data(), plate.width, plate.height};
    const double normal = MeasureSeparation(plate.View(), truth, nullptr).dprime;
    for (Deficiency d : kTypes) {
        const Matrix3 sims[] = {VienotMatrix(d), MachadoMatrix(d, 1.0f)};
        TestPlate out = plate;
        ApplyAssist(*BuildAssistTable(d, 2), out.View());
        for (const Matrix3& sim : sims) {
            const double before = MeasureSeparation(plate.View(), truth, &sim).dprime;
            const double after = MeasureSeparation(out.View(), truth, &sim).dprime;
            EXPECT_LT(before, 2.5) << DeficiencyName(d);
            EXPECT_GT(after, 3.0) << DeficiencyName(d);
        }
        EXPECT_TRUE(NormalGuardHolds(normal, MeasureSeparation(out.View(), truth, nullptr).dprime));
        EXPECT_TRUE(MeasurePaperGuard(plate.View(), out.View(), truth).Holds());
    }
}

} // namespace
} // namespace vantrel::vision
