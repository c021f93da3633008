#include "fixtures.h"

#include "picture/readingsession.h"
#include "vision/colourname.h"
#include "vision/deltae.h"
#include "vision/highlight.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using pictures::ReadingSession;

constexpr int kW = 6;
constexpr int kH = 4;

// Reds near and far from one another, greens, blues and greys: every pixel
// its own colour, so that a wrong mapping shows.
constexpr QRgb kColours[kH][kW] = {
    {0xC81E1E, 0xCD231C, 0xB42828, 0xE65050, 0x8B0000, 0xFF0000},
    {0x1E8C1E, 0x289628, 0x50A050, 0x1E1EC8, 0x3C3CDC, 0x6464FF},
    {0x808080, 0x848080, 0xC0C0C0, 0x202020, 0xFFFFFF, 0x000000},
    {0xD2691E, 0xFFD700, 0x808000, 0x00CED1, 0x800080, 0xFFC0CB},
};

class ColourToolsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QImage image(kW, kH, QImage::Format_RGB32);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                image.setPixel(x, y, 0xFF000000u | kColours[y][x]);
        const QString first = dir.filePath(QStringLiteral("a.png"));
        ASSERT_TRUE(image.save(first));
        test::WritePicture(dir.path(), QStringLiteral("b.png"), 0xFFC81E1E, kW, kH);
        // Direct reading at level 3, turned: the frame differs from the picture.
        session.SetMode(0);
        ASSERT_TRUE(session.Open(first) || session.CurrentPicture());
        session.SetLevel(3);
        session.Flip();
        plain = Frame();
    }

    QImage Frame()
    {
        QImage frame;
        EXPECT_TRUE(session.Render(frame, pictures::kScreenDpi, pictures::kScreenDpi));
        return frame.copy();
    }
    // The picture's own pixel shown at frame pixel (x, y) of the turned frame.
    static QRgb OriginalUnder(int x, int y) { return kColours[kH - 1 - y][kW - 1 - x]; }

    QTemporaryDir dir;
    ReadingSession session;
    QImage plain; // the frame with no highlight
};

TEST_F(ColourToolsTest, ThePointerNamesThePicturesOwnPixelUnderARecolouredTurnedFrame)
{
    int recoloured = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const auto report = session.ProbeColour(QPointF(x + 0.5, y + 0.75));
            ASSERT_TRUE(report) << x << "," << y;
            EXPECT_EQ(report->original, QPoint(kW - 1 - x, kH - 1 - y));
            EXPECT_EQ(report->rgb, OriginalUnder(x, y));
            EXPECT_EQ(report->text.toStdString(),
                      vision::DescribePixel(OriginalUnder(x, y), vision::Language::Chinese));
            recoloured += (plain.pixel(x, y) & 0xFFFFFFu) != OriginalUnder(x, y);
        }
    }
    EXPECT_GT(recoloured, 0) << "the frame should differ from the picture";
    for (const QPointF off : {QPointF(-0.01, 1), QPointF(kW, 1), QPointF(1, kH + 0.5)})
        EXPECT_FALSE(session.ProbeColour(off)) << off.x() << "," << off.y();
}

TEST_F(ColourToolsTest, TheHighlightKeepsExactlyTheFramesPixelsWithinTheTolerance)
{
    // Frame pixel (5, 3) shows the picture's first pixel, C81E1E.
    ASSERT_TRUE(session.PickColour(QPointF(5.5, 3.5)));
    const vision::Lab picked = vision::SrgbToLab(0xC81E1E);
    auto check = [&](float tolerance) {
        EXPECT_FLOAT_EQ(session.Colours().Tolerance(), tolerance);
        const QImage shown = Frame();
        int kept = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const float d = vision::DeltaE2000(picked, vision::SrgbToLab(OriginalUnder(x, y)));
                const QRgb expected =
                    d <= tolerance ? plain.pixel(x, y) : vision::HighlightFade(plain.pixel(x, y));
                EXPECT_EQ(shown.pixel(x, y), expected)
                    << "tolerance " << tolerance << " at " << x << "," << y << " ΔE " << d;
                kept += d <= tolerance;
            }
        }
        return kept;
    };
    const int atDefault = check(vision::kHighlightToleranceDefault);
    EXPECT_GE(atDefault, 2); // the colour itself and CD231C at least
    // Down to the narrowest, past which nothing changes.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(session.NarrowerTolerance());
    EXPECT_FALSE(session.NarrowerTolerance());
    check(vision::kHighlightToleranceMin);
    for (int i = 0; i < 29; ++i)
        EXPECT_TRUE(session.WiderTolerance());
    check(30);
    for (int i = 0; i < 20; ++i)
        session.WiderTolerance();
    EXPECT_FALSE(session.WiderTolerance());
    check(vision::kHighlightToleranceMax);
}

TEST_F(ColourToolsTest, ClearingPeekingAndNewPicturesLeaveFramesAsTheyWere)
{
    EXPECT_FALSE(session.ClearHighlight()) << "nothing to clear yet";
    EXPECT_FALSE(session.PickColour(QPointF(-1, 0))) << "outside the picture";
    EXPECT_FALSE(session.Colours().Active());

    ASSERT_TRUE(session.PickColour(QPointF(0.5, 0.5)));
    EXPECT_NE(Frame(), plain);
    // Peeking shows the picture as loaded (upright), without the highlight.
    session.SetPeekOriginal(true);
    const QImage peeked = Frame();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(peeked.pixel(x, y) & 0xFFFFFFu, kColours[y][x]);
    session.SetPeekOriginal(false);

    EXPECT_TRUE(session.ClearHighlight());
    EXPECT_FALSE(session.ClearHighlight());
    EXPECT_EQ(Frame(), plain);

    // A new picture drops the pick and keeps the tolerance.
    session.PickColour(QPointF(0.5, 0.5));
    session.WiderTolerance();
    session.Next();
    EXPECT_FALSE(session.Colours().Active());
    EXPECT_EQ(session.Colours().Tolerance(), vision::kHighlightToleranceDefault + 1);

    // The menu arms a pick; with no picture it says why.
    ReadingSession empty;
    EXPECT_FALSE(empty.ArmColourPick());
    EXPECT_FALSE(empty.Colours().Armed());
    EXPECT_FALSE(session.ArmColourPick());
    EXPECT_TRUE(session.Colours().Armed());
    EXPECT_TRUE(session.PickColour(QPointF(1, 1)));
    EXPECT_FALSE(session.Colours().Armed());
}

// Over the picture as loaded (level 0) the highlight only fades: no stamp,
// no fingerprint and no capture comes with it, whatever the reading mode.
TEST_F(ColourToolsTest, AtLevelZeroTheHighlightBringsNothingButFading)
{
    for (int mode = 0; mode <= 5; ++mode) {
        session.SetMode(mode);
        session.SetLevel(0);
        if (session.Flipped())
            session.Flip();
        session.PickColour(QPointF(0.5, 0.5));
        const QImage shown = Frame();
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const QRgb original = 0xFF000000u | kColours[y][x];
                const QRgb got = shown.pixel(x, y);
                EXPECT_TRUE(got == original || got == vision::HighlightFade(original))
                    << "mode " << mode << " at " << x << "," << y;
            }
        }
        EXPECT_FALSE(session.NumberArmed());
        session.ClearHighlight();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "nothing written";
}

// At level 0 the frame shares the decoded picture's pixels; the highlight is
// laid over a frame of its own, so the picture, which the colour tools and
// later frames read, stays as loaded however often it is drawn.
TEST_F(ColourToolsTest, AHighlightAtLevelZeroNeverWritesIntoThePicturesPixels)
{
    session.SetLevel(0);
    session.Flip();
    const pictures::Picture* picture = session.CurrentPicture();
    ASSERT_TRUE(picture);
    const ConstImageView decoded = picture->Pixels();
    ASSERT_TRUE(decoded.pixels);
    auto pictureAsLoaded = [&] {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((decoded.pixels[y * decoded.width + x] & 0xFFFFFFu) != kColours[y][x])
                    return false;
        return true;
    };
    QImage kept; // the viewer's frame image, kept between frames
    ASSERT_TRUE(session.Render(kept, pictures::kScreenDpi, pictures::kScreenDpi));
    ASSERT_EQ(static_cast<const void*>(kept.constBits()), static_cast<const void*>(decoded.pixels))
        << "without a highlight the frame shares the picture's pixels";

    ASSERT_TRUE(session.PickColour(QPointF(0.5, 0.5)));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QImage fresh;
        for (QImage* shown : {&kept, &fresh}) {
            ASSERT_TRUE(session.Render(*shown, pictures::kScreenDpi, pictures::kScreenDpi));
            EXPECT_NE(static_cast<const void*>(shown->constBits()),
                      static_cast<const void*>(decoded.pixels));
            EXPECT_TRUE(pictureAsLoaded());
            EXPECT_EQ(shown->pixel(0, 0), 0xFF000000u | kColours[0][0]) << "the picked colour";
            EXPECT_EQ(shown->pixel(2, 2), vision::HighlightFade(0xFF000000u | kColours[2][2]))
                << "a grey far from it fades";
        }
    }
    EXPECT_TRUE(session.ClearHighlight());
    QImage cleared;
    ASSERT_TRUE(session.Render(cleared, pictures::kScreenDpi, pictures::kScreenDpi));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(cleared.pixel(x, y) & 0xFFFFFFu, kColours[y][x]);
}

} // namespace
