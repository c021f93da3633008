// Frames made straight from a picture's own pixels: no hidden copy at load,
// the viewer's frame, the printer's buffer and the command-line tool's
// in-place frame all alike, pixel for pixel.
#include "fixtures.h"
#include "metafixtures.h"

#include "picture/framerender.h"
#include "picture/imageadapter.h"
#include "picture/picture.h"
#include "special/specialreading.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace vantrel;

// Many colours, so that every level changes some pixels and leaves others.
QString WriteColourful(const QString& folder, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(rng() & 0xFFFFFFu));
    const QString path = folder + QStringLiteral("/colourful.png");
    image.save(path);
    return path;
}

TEST(ImageAdapter, ComposingAnOpaquePictureHandsItOnWithoutACopy)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(0xFF336699u);
    const uchar* bits = image.constBits();
    // Asked within the call's full expression, where a by-value copy of the
    // argument would still share the pixels and make the first write copy them.
    QImage composed;
    const bool alone = (composed = pictures::ComposeOverWhite(std::move(image))).isDetached();
    EXPECT_TRUE(alone);
    EXPECT_EQ(composed.constBits(), bits);
}

TEST(TakePixels, ARasterPictureGivesItsDecodedPixelsAndAMetafileStays)
{
    QTemporaryDir dir;
    const QString png = test::WritePicture(dir.path(), QStringLiteral("p.png"), 0xFF102030, 30, 20);
    auto raster = pictures::LoadPictureFile(png).picture;
    ASSERT_TRUE(raster);
    const std::uint32_t* own = raster->Pixels().pixels;
    QImage pixels = pictures::TakePixels(raster);
    EXPECT_FALSE(raster);
    EXPECT_EQ(pixels.size(), QSize(30, 20));
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(pixels.constBits()), own);
    EXPECT_TRUE(pixels.isDetached());
    EXPECT_EQ(pixels.pixel(0, 0) & 0xFFFFFFu, 0x102030u);

    const QString emf = test::WriteBytes(dir.path(), QStringLiteral("t.emf"), test::TinyEmf());
    auto metafile = pictures::LoadPictureFile(emf).picture;
    ASSERT_TRUE(metafile);
    EXPECT_FALSE(metafile->Pixels().pixels); // drawn anew at every size
    EXPECT_TRUE(pictures::TakePixels(metafile).isNull());
    EXPECT_TRUE(metafile);
}

// The viewer's frame (top byte set for the screen), the printer's buffer (top
// byte 0) and the command-line tool's frame in the decoded picture's memory
// agree on every pixel and every message, in every mode, level and turn.
TEST(Frames, ViewerPrinterAndInPlaceFramesAgree)
{
    QTemporaryDir dir;
    const QString path = WriteColourful(dir.path(), 300, 200);
    const auto picture = pictures::LoadPictureFile(path).picture;
    ASSERT_TRUE(picture);
    for (int mode : {frame::kDirectReading, frame::kSpecialFormat, frame::kMapExtraction}) {
        for (int level = 0; level <= 4; ++level) {
            for (const bool flip : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << mode << " level " << level << " flip " << flip);
                const frame::FrameState look{mode, level, flip, false};

                frame::FrameState state = look;
                special::SpecialReading special;
                MessageLog viewerLog;
                QImage shown;
                ASSERT_TRUE(
                    pictures::RenderFrameInto(shown, *picture, 96, 96, state, special, viewerLog));

                state = look;
                special::SpecialReading special2;
                MessageLog printerLog;
                const auto printed =
                    pictures::RenderFrame(*picture, 96, 96, state, special2, printerLog);
                ASSERT_TRUE(printed);

                state = look;
                special::SpecialReading special3;
                MessageLog inPlaceLog;
                auto decoded = pictures::LoadPictureFile(path).picture;
                QImage inPlace = pictures::TakePixels(decoded);
                pictures::MakeFrameInPlace(inPlace, state, special3, inPlaceLog);

                ASSERT_EQ(shown.size(), QSize(300, 200));
                ASSERT_EQ(inPlace.size(), QSize(300, 200));
                for (int y = 0; y < 200; ++y) {
                    const auto* a = reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y));
                    const auto* b =
                        reinterpret_cast<const std::uint32_t*>(inPlace.constScanLine(y));
                    for (int x = 0; x < 300; ++x) {
                        ASSERT_EQ(a[x], printed->at(x, y) | frame::kOpaqueTop) << x << "," << y;
                        ASSERT_EQ(b[x], a[x]) << x << "," << y;
                    }
                }
                EXPECT_EQ(printerLog.Texts(), viewerLog.Texts());
                EXPECT_EQ(inPlaceLog.Texts(), viewerLog.Texts());
            }
        }
    }
}

} // namespace
