#include "picture/formats.h"
#include "picture/picture.h"
#include "picture/svgcheck.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using pictures::PictureFormat;

QByteArray Encoded(const char* format, int w = 5, int h = 4)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// One white pixel; Qt writes no GIF.
QByteArray TinyGif()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                      "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                      35);
}

void Append32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// An icon whose one image is the PNG `png`, whose directory claims 16 × 16.
QByteArray IconAround(const QByteArray& png)
{
    QByteArray ico("\0\0\1\0\1\0", 6);
    ico += QByteArray("\x10\x10\0\0\1\0\x20\0", 8);
    Append32(ico, std::uint32_t(png.size()));
    Append32(ico, 22);
    return ico + png;
}

pictures::LoadResult Load(QByteArray bytes, pictures::PictureBudget& budget)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return pictures::LoadPictureDevice(buffer, QStringLiteral("x.png"), budget);
}

TEST(Formats, EveryListedFormatIsReadByItsContent)
{
    struct Case {
        QByteArray bytes;
        PictureFormat format;
        QSize size;
    };
    const Case cases[] = {
        {Encoded("BMP"), PictureFormat::Bmp, {5, 4}},
        {Encoded("JPEG"), PictureFormat::Jpeg, {5, 4}},
        {Encoded("PNG"), PictureFormat::Png, {5, 4}},
        {Encoded("PPM"), PictureFormat::Ppm, {5, 4}},
        {Encoded("PGM"), PictureFormat::Pgm, {5, 4}},
        {Encoded("PBM"), PictureFormat::Pbm, {5, 4}},
        {Encoded("TIFF"), PictureFormat::Tiff, {5, 4}},
        {Encoded("WEBP"), PictureFormat::WebP, {5, 4}},
        {Encoded("ICO"), PictureFormat::Ico, {5, 4}},
        {TinyGif(), PictureFormat::Gif, {1, 1}},
    };
    pictures::PictureBudget budget;
    for (const Case& c : cases) {
        SCOPED_TRACE(pictures::DisplayName(c.format).toStdString());
        EXPECT_EQ(pictures::DetectPictureFormat(c.bytes.left(pictures::kFormatHeadBytes)),
                  c.format);
        const pictures::LoadResult r = Load(c.bytes, budget);
        ASSERT_TRUE(r.picture) << r.error.toStdString();
        EXPECT_EQ(r.picture->PixelSize(96, 96), c.size);
        EXPECT_EQ(r.report.format, c.format);
        EXPECT_EQ(r.report.budget.size, c.size);
        EXPECT_TRUE(r.report.decoderStarted);
    }
    EXPECT_EQ(budget.HeldPixels(), 0);
}

TEST(Formats, OthersAreRefusedWhateverReaderIsInstalled)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* named; // as the message names it; nullptr: not named
    };
    const Case cases[] = {
        {"svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>", "SVG"},
        {"xpm", Encoded("XPM"), "XPM"},
        {"wbmp", Encoded("WBMP"), nullptr},
        {"mng", QByteArray("\x8AMNG\r\n\x1A\n\0\0\0\x1CMHDR", 16), nullptr},
        {"icns", QByteArray("icns\0\0\0\x08", 8), nullptr},
        {"tga", QByteArray("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x18\0", 18) + QByteArray(12, 'x'),
         nullptr},
        {"cursor", QByteArray("\0\0\2\0\1\0", 6) + QByteArray(40, '\0'), nullptr},
        {"text", "just words", nullptr},
        {"empty", {}, nullptr},
    };
    pictures::PictureBudget budget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pictures::LoadResult r = Load(c.bytes, budget);
        EXPECT_FALSE(r.picture);
        EXPECT_EQ(r.report.format, PictureFormat::Unknown);
        EXPECT_FALSE(r.report.decoderStarted);
        EXPECT_TRUE(r.error.contains(pictures::AllowedFormatList())) << r.error.toStdString();
        if (c.named) {
            EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.named) + " pictures are not read"))
                << r.error.toStdString();
        }
    }
}

TEST(Formats, AnIconIsSizedByThePngInsideIt)
{
    pictures::PictureBudget budget(10'000, 0);
    const QByteArray small = IconAround(Encoded("PNG", 30, 20));
    EXPECT_EQ(pictures::IconImageSize(small), QSize(30, 20));
    EXPECT_TRUE(Load(small, budget).picture);

    // The directory says 16 × 16; the PNG inside says 200 × 100.
    const pictures::LoadResult large = Load(IconAround(Encoded("PNG", 200, 100)), budget);
    EXPECT_FALSE(large.picture);
    EXPECT_FALSE(large.report.decoderStarted);
    EXPECT_EQ(large.report.budget.size, QSize(200, 100));
    EXPECT_TRUE(large.error.contains(QStringLiteral("200 × 100 pixels")))
        << large.error.toStdString();
}

QByteArray DrawingWithImage(const QByteArray& href)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"10\" height=\"10\"><image width=\"10\" height=\"10\" xlink:href=\"" +
           href + "\"/></svg>";
}

QByteArray PathDrawing(const QByteArray& d)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><path d=\"" + d +
           "\"/></svg>";
}

TEST(Formats, DrawingsOfMetafilesMayEmbedOnlySmallListedPictures)
{
    auto data = [](const char* mime, const QByteArray& bytes) {
        return QByteArray("data:") + mime + ";base64," + bytes.toBase64();
    };
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>";
    struct Case {
        const char* what;
        QByteArray drawing;
        bool accepted;
    };
    const Case cases[] = {
        {"plain", svg, true},
        {"inner reference", DrawingWithImage("#shape"), true},
        {"small png", DrawingWithImage(data("image/png", Encoded("PNG", 20, 20))), true},
        {"a local file", DrawingWithImage("/etc/passwd"), false},
        {"a relative file", DrawingWithImage("samples/book/plate01.png"), false},
        {"a remote file", DrawingWithImage("http://example.org/x.png"), false},
        {"an embedded svg", DrawingWithImage(data("image/svg+xml", svg)), false},
        {"a large png", DrawingWithImage(data("image/png", Encoded("PNG", 200, 200))), false},
        {"text, not base64", DrawingWithImage("data:image/png,abc"), false},
        {"entities", "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>", false},
        // Geometry within a thousand times the drawing's size, and beyond it,
        // where Qt's antialiased rasteriser takes seconds.
        {"a path just outside", PathDrawing("M -20,5 L 30,5 L 5,40 Z"), true},
        {"a path reaching 9000", PathDrawing("M 0,0 L 9000,5 Z"), true},
        {"a path reaching 3 million", PathDrawing("M 0,0 L 3145728.0000,1572864 Z"), false},
        {"an exponent", PathDrawing("M 0,0 L 1e7,5 Z"), false},
        {"a huge transform", PathDrawing("M 0,0 L 1,1 Z\" transform=\"scale(5e6)"), false},
        {"a huge circle", "<svg width=\"9\" height=\"9\"><circle r=\"90000\"/></svg>", false},
        {"text is no geometry",
         "<svg width=\"9\" height=\"9\"><text x=\"1\">12345678901234</text></svg>", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictures::CheckDrawing(c.drawing, 1000) == nullptr, c.accepted) << c.what;
}

} // namespace
