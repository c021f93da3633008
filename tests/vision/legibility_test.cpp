#include "vision/deltae.h"
#include "vision/legibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vantrel::vision {
namespace {

// A strip of 3 × 3 dots of flat colours, one dot per label, on paper.
struct Strip {
    int width = 0, height = 5;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> mask;
    std::vector<std::uint16_t> labels;

    Strip(const std::vector<std::uint32_t>& figure, const std::vector<std::uint32_t>& background)
    {
        const std::size_t dots = figure.size() + background.size();
        width = int(dots) * 4 + 6;
        pixels.assign(std::size_t(width) * height, 0xF4F2EC);
        mask.assign(pixels.size(), 0);
        labels.assign(pixels.size(), 0);
        for (std::size_t d = 0; d < dots; ++d) {
            const bool fig = d < figure.size();
            const std::uint32_t c = fig ? figure[d] : background[d - figure.size()];
            for (int y = 1; y <= 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    const std::size_t at = std::size_t(y) * width + 3 + d * 4 + std::size_t(x);
                    pixels[at] = c;
                    mask[at] = fig ? 255 : 128;
                    labels[at] = std::uint16_t(d + 1);
                }
        }
    }
    PlateTruth Truth() const { return {mask.data(), labels.data(), width, height}; }
    ConstImageView View() const { return {pixels.data(), width, height}; }
};

std::uint32_t Grey(std::uint32_t v)
{
    return v * 0x010101u;
}

// Greys differ only in L*, so d′ reduces to |ΔL̄| / sqrt(pooled variance of L + 1e-3).
TEST(Legibility, DprimeOfGreysIsTheirLightnessContrast)
{
    const std::vector<std::uint32_t> fig = {Grey(100), Grey(110), Grey(120)};
    const std::vector<std::uint32_t> bg = {Grey(140), Grey(150), Grey(160), Grey(170)};
    const Strip s(fig, bg);
    auto L = [](std::uint32_t c) { return double(SrgbToLab(c).L); };
    auto meanVar = [&](const std::vector<std::uint32_t>& v, double& mean) {
        mean = 0;
        for (auto c : v)
            mean += L(c) / double(v.size());
        double ss = 0;
        for (auto c : v)
            ss += (L(c) - mean) * (L(c) - mean);
        return ss;
    };
    double mf = 0, mb = 0;
    const double pooled = (meanVar(fig, mf) + meanVar(bg, mb)) / double(fig.size() + bg.size() - 2);
    const double expected = std::fabs(mf - mb) / std::sqrt(pooled + 1e-3);

    const Separation sep = MeasureSeparation(s.View(), s.Truth(), nullptr);
    EXPECT_EQ(sep.figureDots, 3);
    EXPECT_EQ(sep.backgroundDots, 4);
    EXPECT_NEAR(sep.dprime, expected, 1e-3 * expected);
    // Medians: the middle figure grey against the mean of the two middle background greys.
    const double medBg = (L(Grey(150)) + L(Grey(160))) / 2;
    EXPECT_NEAR(sep.deltaE, DeltaE2000(L(Grey(110)), 0, 0, medBg, 0, 0), 0.01);
    // A viewer who loses red-green loses nothing of greys.
    const Matrix3 protan = VienotMatrix(Deficiency::Protan);
    EXPECT_NEAR(MeasureSeparation(s.View(), s.Truth(), &protan).dprime, expected, 0.01 * expected);
}

TEST(Legibility, SmallDotsAndMissingClassesAreLeftOut)
{
    Strip s({Grey(90), Grey(100)}, {Grey(200), Grey(210)});
    // Leave only 2 pixels of the first figure dot: it no longer counts.
    for (std::size_t i = 0, kept = 0; i < s.labels.size(); ++i)
        if (s.labels[i] == 1 && ++kept > 2) {
            s.mask[i] = 0;
            s.labels[i] = 0;
        }
    const Separation one = MeasureSeparation(s.View(), s.Truth(), nullptr);
    EXPECT_EQ(one.figureDots, 1);
    EXPECT_TRUE(std::isnan(one.dprime)) << "two dots per class are needed";
    // A picture of another size than its truth is not measured.
    const Strip t({Grey(90), Grey(100)}, {Grey(200), Grey(210)});
    EXPECT_TRUE(std::isnan(
        MeasureSeparation({s.pixels.data(), s.width - 1, s.height}, t.Truth(), nullptr).dprime));
}

TEST(Legibility, PaperGuardJudgesOnlyPaperOffTheDots)
{
    const Strip original({Grey(90), Grey(100)}, {Grey(200), Grey(210)});
    Strip out = original;
    // Recolouring the dots is not the guard's business.
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        if (out.mask[i])
            out.pixels[i] = 0xFF0000;
    PaperGuard g = MeasurePaperGuard(original.View(), out.View(), original.Truth());
    EXPECT_GT(g.pixels, 0u);
    EXPECT_TRUE(g.Holds());
    EXPECT_EQ(g.medianDeltaE, 0.0);
    // Blue speckle on a tenth of the paper breaks it, though the median stays low.
    std::size_t paper = 0;
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        if (!out.mask[i] && paper++ % 10 == 0)
            out.pixels[i] = 0x8090FF;
    g = MeasurePaperGuard(original.View(), out.View(), original.Truth());
    EXPECT_LT(g.medianDeltaE, 3.0);
    EXPECT_NEAR(g.fractionOver10, 0.1, 0.02);
    EXPECT_FALSE(g.Holds());
    EXPECT_TRUE(NormalGuardHolds(5.0, 4.0));
    EXPECT_FALSE(NormalGuardHolds(5.0, 3.99));
}

} // namespace
} // namespace vantrel::vision
