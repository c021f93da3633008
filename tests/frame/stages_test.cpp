#include "frame/stages.h"
#include "special/specialreading.h"
#include "vision/assist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vantrel;
using namespace vantrel::frame;

// A picture of one colour.
Image Filled(int w, int h, std::uint32_t fill = 0x00808080u)
{
    Image image(w, h);
    std::fill(image.pixels.begin(), image.pixels.end(), fill);
    return image;
}

// A stamp whose every pixel says where it came from, so placement is visible.
Image NumberedStamp()
{
    Image stamp(kStampWidth, kStampHeight);
    std::iota(stamp.pixels.begin(), stamp.pixels.end(), 0x00010000u);
    return stamp;
}

TEST(Flip, ReversesTheBuffer)
{
    std::vector<std::uint32_t> four = {1, 2, 3, 4};
    Flip({four.data(), 2, 2});
    EXPECT_EQ(four, (std::vector<std::uint32_t>{4, 3, 2, 1}));
    std::vector<std::uint32_t> three = {1, 2, 3};
    Flip({three.data(), 3, 1});
    EXPECT_EQ(three, (std::vector<std::uint32_t>{3, 2, 1}));
    std::vector<std::uint32_t> one = {7};
    Flip({one.data(), 1, 1});
    EXPECT_EQ(one[0], 7u);
}

TEST(Flip, SetsTheTopByteOnTheWay)
{
    std::vector<std::uint32_t> three = {1, 2, 3};
    Flip({three.data(), 3, 1}, kOpaqueTop);
    EXPECT_EQ(three, (std::vector<std::uint32_t>{kOpaqueTop | 3, kOpaqueTop | 2, kOpaqueTop | 1}));
}

// The finished frame carries the requested top byte everywhere, stamps
// included, with and without the flip; the stages still saw top byte 0.
TEST(Stages, TopByteOfTheFinishedFrame)
{
    const Image stamp = NumberedStamp();
    for (const bool flip : {false, true}) {
        Image image = Filled(300, 200, 0x00C83C3Cu);
        Image expected = Filled(300, 200, 0x00C83C3Cu);
        FrameState state{kSpecialFormat, 1, flip, false};
        FrameState same = state;
        special::SpecialReading special;
        MessageLog log;
        RunStages(expected.View(), same, special, {stamp.pixels.data(), 114, 39}, log);
        RunStages(image.View(), state, special, {stamp.pixels.data(), 114, 39}, log, kOpaqueTop);
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            ASSERT_EQ(image.pixels[i], expected.pixels[i] | kOpaqueTop) << "flip " << flip;
    }
}

TEST(Stamp, CornersOfA300By200Picture)
{
    Image image = Filled(300, 200);
    Image stamp = NumberedStamp();
    Stamp(image.View(), stamp.View());
    EXPECT_EQ(image.at(18, 131), stamp.at(0, 0));
    EXPECT_EQ(image.at(168, 131), stamp.at(0, 0));
    EXPECT_EQ(image.at(18 + 113, 131 + 38), stamp.at(113, 38));
    EXPECT_EQ(image.at(17, 131), 0x00808080u);
    EXPECT_EQ(image.at(18, 130), 0x00808080u);
    EXPECT_EQ(image.at(168 + 114, 131), 0x00808080u);
}

TEST(Stamp, WhiteIsTransparentAndNearWhiteIsNot)
{
    Image image = Filled(300, 200);
    Image stamp = Filled(kStampWidth, kStampHeight, kStampTransparent);
    stamp.pixels[1] = 0x00FFFFFEu;
    Stamp(image.View(), stamp.View());
    EXPECT_EQ(image.at(18, 131), 0x00808080u);
    EXPECT_EQ(image.at(19, 131), 0x00FFFFFEu);
}

// Pictures too small for a whole stamp: every stamp pixel that lands must lie
// inside its row, and the rest of the buffer (and its guard) stays untouched.
TEST(Stamp, ClippedOnSmallPictures)
{
    Image stamp = NumberedStamp();
    for (auto [w, h] :
         {std::pair{1, 1}, {10, 10}, {113, 76}, {227, 77}, {228, 76}, {50, 300}, {400, 20}}) {
        std::vector<std::uint32_t> guarded(std::size_t(w) * h + 2, 0x00808080u);
        ImageView image{guarded.data() + 1, w, h};
        Stamp(image, stamp.View());
        EXPECT_EQ(guarded.front(), 0x00808080u) << w << "x" << h;
        EXPECT_EQ(guarded.back(), 0x00808080u) << w << "x" << h;
        const int left = w / 4 - 57, top = 3 * h / 4 - 19;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = image.pixels[std::size_t(y) * w + x];
                if (p == 0x00808080u)
                    continue;
                // A written pixel is the stamp pixel for its place, from one of the stamps.
                const int r = y - top, c1 = x - left, c2 = x - (3 * w / 4 - 57);
                const bool fromLeft = c1 >= 0 && c1 < 114 && p == stamp.at(c1, r);
                const bool fromRight = c2 >= 0 && c2 < 114 && p == stamp.at(c2, r);
                ASSERT_TRUE(r >= 0 && r < 39 && (fromLeft || fromRight)) << w << "x" << h;
            }
    }
}

TEST(Stages, ModeDecidesProcessingAndStamp)
{
    const std::uint32_t red = 0x00C83C3Cu; // (200, 60, 60): level 1 gives (220, 53, 53)
    const Image stamp = NumberedStamp();
    struct Case {
        int mode;
        bool recoloured;
        bool stamped;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, true},
                         Case{3, false, true}, Case{4, false, false}, Case{5, false, false}}) {
        Image image = Filled(300, 200, red);
        FrameState state{c.mode, 1, false, false};
        special::SpecialReading special;
        MessageLog log;
        RunStages(image.View(), state, special, {stamp.pixels.data(), 114, 39}, log);
        EXPECT_EQ(image.at(0, 0) == 0x00DC3535u, c.recoloured) << "mode " << c.mode;
        EXPECT_EQ(image.at(18, 131) == stamp.at(0, 0), c.stamped) << "mode " << c.mode;
    }
}

// Assist reading replaces direct reading in mode 0 at levels 1-4 and nowhere
// else: every other frame is byte for byte what it is without it.
TEST(Stages, AssistReplacesDirectReadingOnlyInModeZero)
{
    const auto table = vision::BuildAssistTable(vision::Deficiency::Protan, 2);
    ASSERT_TRUE(table);
    const Image stamp = NumberedStamp();
    const std::uint32_t colours[] = {0x00C83C3Cu, 0x00809030u, 0x00F4F0E8u, 0x00808080u};
    for (int mode = 0; mode <= 5; ++mode)
        for (int level = 0; level <= 4; ++level) {
            Image with(300, 200), without(300, 200);
            for (std::size_t i = 0; i < with.pixels.size(); ++i)
                with.pixels[i] = without.pixels[i] = colours[i % 4];
            FrameState a{mode, level, false, false, table.get()};
            FrameState b{mode, level, false, false};
            special::SpecialReading special;
            MessageLog log;
            RunStages(with.View(), a, special, {stamp.pixels.data(), 114, 39}, log);
            RunStages(without.View(), b, special, {stamp.pixels.data(), 114, 39}, log);
            if (mode == kDirectReading && level > 0) {
                EXPECT_EQ(with.at(0, 0), table->Map(colours[0])) << "level " << level;
                EXPECT_NE(with.at(0, 0), without.at(0, 0)) << "level " << level;
                EXPECT_EQ(with.at(3, 0), 0x00808080u) << "greys stay";
            } else {
                EXPECT_EQ(with.pixels, without.pixels) << "mode " << mode << " level " << level;
            }
        }
}

TEST(Stages, FlipComesAfterProcessingAndBeforeTheStamp)
{
    Image image = Filled(300, 200, 0x00808080u);
    image.pixels.front() = 0x00C83C3Cu;
    const Image stamp = NumberedStamp();
    FrameState state{kSpecialFormat, 0, true, false};
    special::SpecialReading special;
    MessageLog log;
    RunStages(image.View(), state, special, {stamp.pixels.data(), 114, 39}, log);
    EXPECT_EQ(image.pixels.back(), 0x00C83C3Cu);
    EXPECT_EQ(image.at(18, 131), stamp.at(0, 0)); // upright, same place
}

TEST(Stages, NumberingArmDisarmsOnlyInModeFour)
{
    // The fingerprint goes to a book folder of the test's own, never the working directory.
    std::string folder = (std::filesystem::temp_directory_path() / "vantrel-frame-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path book = folder;
    Image image = Filled(300, 200);
    special::SpecialReading special;
    special.SetBookFolder(book);
    special.SetBasePoint(1000);
    MessageLog log;
    FrameState state{kSpecialFormat, 1, false, true};
    RunStages(image.View(), state, special, {}, log);
    EXPECT_TRUE(state.numberArmed);
    EXPECT_FALSE(std::filesystem::exists(book / "data.dat"));
    log.Clear(); // the mode-1 frame's own messages: no data.dat to read yet
    state.mode = kNumbering;
    RunStages(image.View(), state, special, {}, log);
    EXPECT_FALSE(state.numberArmed);
    RunStages(image.View(), state, special, {}, log); // disarmed: no second record
    EXPECT_EQ(log.Texts(), std::vector<std::string>{kNumberingDone});
    EXPECT_EQ(std::filesystem::file_size(book / "data.dat"), 16u * 7u); // "808080 " × 16
    std::filesystem::remove_all(book);
}

// One pass from the picture's pixels gives the frame the separate passes gave:
// copy with the top byte cleared, then the stages (none on the direct path);
// for every mode, level and turn, in place or into another buffer, with
// whatever top bytes the picture holds, and the same messages.
TEST(Stages, BuildFrameEqualsCopyThenStages)
{
    const Image stamp = NumberedStamp();
    Image picture(300, 200);
    std::mt19937 rng(11);
    for (auto& p : picture.pixels)
        p = static_cast<std::uint32_t>(rng());
    for (int mode = kDirectReading; mode <= kMapExtraction; ++mode) {
        for (int level = 0; level <= 4; ++level) {
            for (const bool flip : {false, true}) {
                for (const std::uint32_t top : {0u, kOpaqueTop}) {
                    Image expected(picture);
                    for (auto& p : expected.pixels)
                        p &= 0x00FFFFFFu;
                    FrameState before{mode, level, flip, false};
                    special::SpecialReading special;
                    MessageLog expectedLog;
                    if (IsDirectPath(before)) {
                        for (auto& p : expected.pixels)
                            p |= top;
                    } else {
                        RunStages(expected.View(), before, special, stamp.View(), expectedLog, top);
                    }

                    Image into(300, 200);
                    Image inPlace(picture);
                    for (Image* out : {&into, &inPlace}) {
                        FrameState state{mode, level, flip, false};
                        special::SpecialReading fresh;
                        MessageLog log;
                        const ConstImageView in = out == &into ? picture.View() : out->View();
                        BuildFrame(in, out->View(), state, fresh, stamp.View(), log, top);
                        ASSERT_EQ(*out, expected)
                            << "mode " << mode << " level " << level << " flip " << flip << " top "
                            << top << (out == &into ? " into" : " in place");
                        EXPECT_EQ(log.Texts(), expectedLog.Texts());
                    }
                }
            }
        }
    }
}

// Frames of many megapixels are made in two halves at once; they hold what
// one pass makes, turned or not.
TEST(Stages, BuildFrameOfManyMegapixelsEqualsCopyThenStages)
{
    constexpr int kWidth = 2100, kHeight = 2000; // above the two-thread size
    const Image stamp = NumberedStamp();
    Image picture(kWidth, kHeight);
    std::mt19937 rng(13);
    for (auto& p : picture.pixels)
        p = static_cast<std::uint32_t>(rng());
    struct Case {
        int mode, level;
        bool flip;
    };
    for (const Case c : {Case{kDirectReading, 0, false}, Case{kDirectReading, 0, true},
                         Case{kDirectReading, 2, false}, Case{kDirectReading, 4, true},
                         Case{kSpecialFormat, 1, true}}) {
        Image expected(picture);
        for (auto& p : expected.pixels)
            p &= 0x00FFFFFFu;
        FrameState before{c.mode, c.level, c.flip, false};
        special::SpecialReading special;
        MessageLog log;
        RunStages(expected.View(), before, special, stamp.View(), log, kOpaqueTop);

        Image out(kWidth, kHeight);
        FrameState state{c.mode, c.level, c.flip, false};
        special::SpecialReading fresh;
        BuildFrame(picture.View(), out.View(), state, fresh, stamp.View(), log, kOpaqueTop);
        EXPECT_TRUE(out == expected)
            << "mode " << c.mode << " level " << c.level << " flip " << c.flip;
    }
}

} // namespace
