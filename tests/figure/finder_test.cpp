#include "figure/finder.h"
#include "testplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vantrel;
using namespace vantrel::test;

constexpr std::uint64_t kSeed = 4242;

figure::FigureResult Find(const TestPlate& plate)
{
    return figure::FindFigure(plate.View());
}

TEST(FindFigure, FindsTheFigureOfEveryKindOfPlate)
{
    struct Case {
        std::string name;
        TestPlate plate;
    };
    std::vector<Case> cases;
    for (const vision::PlateKind kind : vision::kPlateKinds)
        cases.push_back({vision::PlateKindName(kind), VisionPlate(kind, kSeed)});
    cases.push_back({"two figures", DrawTestPlate(PlateKind::TwoFigures, kSeed)});
    cases.push_back({"winding line", DrawTestPlate(PlateKind::WindingLine, kSeed)});
    for (const Case& c : cases) {
        const figure::FigureResult found = Find(c.plate);
        ASSERT_TRUE(found.found) << c.name << ": " << found.reason;
        EXPECT_EQ(found.outcome, figure::Outcome::Found) << c.name;
        EXPECT_GE(found.confidence, 0.5) << c.name;
        ASSERT_EQ(found.mask.size(), c.plate.mask.size()) << c.name;
        EXPECT_GE(IoU(found.mask, figure::kFigureMark, c.plate.mask, 255), 0.7) << c.name;
        // The disc is where the plate is: its dots reach to it and not beyond.
        double reach = 0;
        for (int y = 0; y < c.plate.height; ++y)
            for (int x = 0; x < c.plate.width; ++x)
                if (c.plate.mask[std::size_t(y) * c.plate.width + x] != 0)
                    reach =
                        std::max(reach, std::hypot(x + 0.5 - found.disc.x, y + 0.5 - found.disc.y));
        EXPECT_NEAR(found.disc.radius, reach, c.plate.width * 0.03) << c.name;
    }
}

TEST(FindFigure, ReportsTheColourNormalFigureFirst)
{
    const TestPlate plate = DrawTestPlate(PlateKind::TwoFigures, kSeed);
    const figure::FigureResult found = Find(plate);
    ASSERT_TRUE(found.found) << found.reason;
    // The red digit, which a colour-normal reader sees, is the figure; the
    // greyish one a dichromat reads is the second figure, not the other way.
    EXPECT_GE(IoU(found.mask, figure::kFigureMark, plate.mask, 255), 0.7);
    EXPECT_LT(IoU(found.mask, figure::kFigureMark, plate.mask, 64), 0.05);
    EXPECT_TRUE(found.secondFound);
    EXPECT_GE(IoU(found.mask, figure::kSecondFigureMark, plate.mask, 64), 0.5);
    EXPECT_EQ(found.figurePixels + found.secondPixels,
              std::size_t(std::count_if(found.mask.begin(), found.mask.end(),
                                        [](std::uint8_t m) { return m != 0; })));
}

// Pictures that are no plate: no figure, an empty mask, and the reason.
TEST(FindFigure, SaysNoPlateWhereThereIsNone)
{
    const auto gradient = [] {
        TestPlate p;
        p.width = 400;
        p.height = 300;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.pixels.push_back(
                    Rgb(std::uint32_t(x * 255 / 399), std::uint32_t(y * 255 / 299), 90));
        return p;
    };
    const auto blank = [] {
        TestPlate p;
        p.width = p.height = 300;
        p.pixels.assign(300 * 300, 0xFFFFFFu);
        return p;
    };
    const auto filledDisc = [] {
        TestPlate p;
        p.width = p.height = 400;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                p.pixels.push_back(std::hypot(x - 200, y - 200) < 180 ? 0xC04030u : 0xFFFFFFu);
        return p;
    };
    const struct {
        const char* name;
        TestPlate picture;
        figure::Outcome outcome;
    } cases[] = {
        {"gradient", gradient(), figure::Outcome::NoPlate},
        {"blank page", blank(), figure::Outcome::NoPlate},
        {"one filled disc", filledDisc(), figure::Outcome::NoPlate},
        {"dots of random colours", DrawDotsWithoutFigure(kSeed), figure::Outcome::NoFigure},
    };
    for (const auto& c : cases) {
        const figure::FigureResult found = figure::FindFigure(c.picture.View());
        EXPECT_FALSE(found.found) << c.name;
        EXPECT_EQ(found.outcome, c.outcome) << c.name << ": " << found.reason;
        EXPECT_TRUE(found.mask.empty()) << c.name;
        EXPECT_FALSE(found.reason.empty()) << c.name;
    }
}

TEST(FindFigure, RefusesPicturesThatCannotHoldAPlate)
{
    const std::vector<std::uint32_t> pixels(40 * 40, 0x808080u);
    const ConstImageView cases[] = {{},
                                    {nullptr, 10, 10},
                                    {pixels.data(), 0, 5},
                                    {pixels.data(), 40, 40},
                                    {pixels.data(), 1600, 1}};
    for (const ConstImageView& v : cases) {
        const figure::FigureResult found = figure::FindFigure(v);
        EXPECT_FALSE(found.found);
        EXPECT_EQ(found.outcome, figure::Outcome::Unusable) << v.width << "x" << v.height;
    }
}

// A plate as a camera or scanner gives it back: turned, scaled, on a sheet,
// noisy, compressed.
TEST(FindFigure, SurvivesRotationScaleNoiseAndJpeg)
{
    const TestPlate plate = VisionPlate(vision::PlateKind::RedOnOlive, kSeed);
    const struct {
        const char* name;
        std::function<TestPlate(const TestPlate&)> make;
    } cases[] = {
        {"turned 4 degrees", [](const TestPlate& p) { return Rotate(p, 4.0); }},
        {"turned -9 degrees", [](const TestPlate& p) { return Rotate(p, -9.0); }},
        {"half size", [](const TestPlate& p) { return Scale(p, 0.5); }},
        {"double size", [](const TestPlate& p) { return Scale(p, 2.0); }},
        {"JPEG quality 60", [](const TestPlate& p) { return JpegLike(p, 60); }},
        {"on a sheet, noisy", [](const TestPlate& p) { return AddNoise(OnSheet(p, 140), 5.0, 9); }},
        {"on a sheet, turned, JPEG 60",
         [](const TestPlate& p) { return JpegLike(Rotate(OnSheet(p, 90), 6.0), 60); }},
    };
    for (const auto& c : cases) {
        const TestPlate changed = c.make(plate);
        const figure::FigureResult found = Find(changed);
        ASSERT_TRUE(found.found) << c.name << ": " << found.reason;
        EXPECT_GE(IoU(found.mask, figure::kFigureMark, changed.mask, 255), 0.7) << c.name;
    }
}

TEST(FindFigure, SameAnswerEveryTime)
{
    const TestPlate plate = VisionPlate(vision::PlateKind::Classification, kSeed);
    const figure::FigureResult a = Find(plate), b = Find(plate);
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.confidence, b.confidence);
}

} // namespace
