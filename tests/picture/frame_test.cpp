// Frames made straight from a picture's own pixels: no hidden copy at load,
// the viewer's frame, the printer's buffer and the command-line tool's
// in-place frame all alike, pixel for pixel.
#include "fixtures.h"
#include "metafixtures.h"

#include "picture/framerender.h"
#include "picture/imageadapter.h"
#include "picture/picture.h"
#include "special/specialreading.h"

#include <QImageWriter>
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

// The picture as loaded is shown by sharing its pixels; any other frame is
// drawn into memory of the frame's own, never through the shared pixels, and
// that memory is reused, the picture as loaded then copied into it.
TEST(Frames, ThePictureAsLoadedIsShownWithoutACopy)
{
    QTemporaryDir dir;
    const auto picture = pictures::LoadPictureFile(WriteColourful(dir.path(), 30, 20)).picture;
    ASSERT_TRUE(picture);
    const Image loaded(picture->Pixels());
    special::SpecialReading special;
    MessageLog log;
    auto draw = [&](QImage& frame, int level) {
        frame::FrameState state{frame::kDirectReading, level, false, false};
        return pictures::RenderFrameInto(frame, *picture, 96, 96, state, special, log);
    };
    auto bitsOf = [](const QImage& image) {
        return reinterpret_cast<const std::uint32_t*>(image.constBits());
    };

    QImage shown;
    ASSERT_TRUE(draw(shown, 0));
    EXPECT_EQ(bitsOf(shown), picture->Pixels().pixels);
    EXPECT_EQ(shown.pixel(3, 4) & 0xFFFFFFu, loaded.at(3, 4) & 0xFFFFFFu);

    ASSERT_TRUE(draw(shown, 2));
    const std::uint32_t* own = bitsOf(shown);
    EXPECT_NE(own, picture->Pixels().pixels);
    EXPECT_EQ(Image(picture->Pixels()), loaded); // the picture itself untouched

    ASSERT_TRUE(draw(shown, 0));
    EXPECT_EQ(bitsOf(shown), own);
    for (int y = 0; y < 20; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y));
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(row[x], loaded.at(x, y) | 0xFF000000u) << x << "," << y;
    }

    // A frame image shared with someone else is not written over either.
    const QImage kept = shown;
    ASSERT_TRUE(draw(shown, 3));
    EXPECT_NE(bitsOf(shown), bitsOf(kept));
    EXPECT_EQ(kept.pixel(3, 4), loaded.at(3, 4) | 0xFF000000u);
}

// Sharing shows the decoder's own pixels: every format read must give them
// opaque, as Format_RGB32 promises.
TEST(Frames, EveryWritableFormatDecodesOpaque)
{
    QTemporaryDir dir;
    for (const char* format : {"png", "bmp", "jpg", "ppm", "tiff", "webp", "ico"}) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue;
        SCOPED_TRACE(format);
        QImage image(5, 4, QImage::Format_ARGB32);
        image.fill(qRgba(200, 60, 60, 255));
        image.setPixel(0, 0, qRgba(10, 20, 30, 0)); // transparent: composed over white
        const QString path = dir.path() + QStringLiteral("/p.") + QString::fromLatin1(format);
        ASSERT_TRUE(image.save(path, format));
        const auto picture = pictures::LoadPictureFile(path).picture;
        ASSERT_TRUE(picture);
        const QImage shared = picture->SharedFrame();
        ASSERT_EQ(shared.size(), QSize(5, 4));
        ASSERT_EQ(shared.format(), QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y) {
            // The stored bits: pixel() would set the top byte itself.
            const auto* row = reinterpret_cast<const std::uint32_t*>(shared.constScanLine(y));
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(row[x] >> 24, 0xFFu) << x << "," << y;
        }
    }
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
