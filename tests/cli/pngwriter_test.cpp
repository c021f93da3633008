#include "cli/pngwriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using vantrel::cli::ChoosePngEncoding;
using vantrel::cli::PngEncoding;
using vantrel::cli::WritePng;

// Smooth shading with a little noise, stored as JPEG: a photograph.
QImage Photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, 2.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = [&](double v) { return std::clamp(int(v + noise(rng)), 0, 255); };
            image.setPixel(x, y,
                           qRgb(c(80 + 60 * std::sin(x * 0.02)), c(120 + y * 0.2),
                                c(60 + 40 * std::cos((x + y) * 0.015))));
        }
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    image.save(&jpeg, "JPEG", 90);
    image.loadFromData(jpeg.data(), "JPEG");
    return image.convertToFormat(QImage::Format_RGB32);
}

// Flat areas and a repeated pattern, as in a drawing or a screenshot.
QImage Drawing(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           (x / 12 + y / 12) % 3 == 0 ? qRgb(200, 30, 30) : qRgb(240, 240, 235));
    return image;
}

QImage RoundTrip(const QImage& image, int level, qint64* size = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString error = WritePng(image, buffer, {level});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    if (size)
        *size = buffer.size();
    QImage read;
    EXPECT_TRUE(read.loadFromData(buffer.data(), "PNG"));
    return read;
}

TEST(PngWriter, EveryEncodingKeepsEveryPixel)
{
    QImage withAlpha = Drawing(64, 40).convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 64; ++x)
        withAlpha.setPixel(x, 5, qRgba(x * 4, 10, 20, x * 3));
    const QImage premultiplied = withAlpha.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage grey = Photo(50, 30).convertToFormat(QImage::Format_Grayscale8);
    // Taller than the sample of rows, so the choice samples bands.
    for (const QImage& image : {Photo(300, 400), Drawing(300, 400), Photo(1, 1), withAlpha, grey}) {
        for (int level : {-1, 0, 1, 6, 9}) {
            const QImage read = RoundTrip(image, level);
            EXPECT_EQ(read.hasAlphaChannel(), image.hasAlphaChannel());
            const auto format =
                image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
            EXPECT_TRUE(read.convertToFormat(format) == image.convertToFormat(format))
                << image.width() << 'x' << image.height() << " level " << level;
        }
    }
    EXPECT_TRUE(RoundTrip(premultiplied, -1).convertToFormat(QImage::Format_ARGB32) ==
                premultiplied.convertToFormat(QImage::Format_ARGB32));
}

TEST(PngWriter, ChoosesByTheSampleAndTheLevelAskedFor)
{
    EXPECT_EQ(ChoosePngEncoding(Photo(400, 600), {}).encoding, PngEncoding::PaethRle);
    EXPECT_EQ(ChoosePngEncoding(Drawing(400, 600), {}).encoding, PngEncoding::UpDeflate);
    const auto nine = ChoosePngEncoding(Photo(400, 600), {9});
    EXPECT_EQ(nine.encoding, PngEncoding::Level);
    EXPECT_EQ(nine.level, 9);
    // Whatever the choice, the file is no larger than with the usual
    // encoding (level 6) but for the sample's error, and level 9 is smaller.
    for (const QImage& image : {Photo(400, 600), Drawing(400, 600)}) {
        qint64 automatic = 0, usual = 0, smallest = 0;
        RoundTrip(image, -1, &automatic);
        RoundTrip(image, 6, &usual);
        RoundTrip(image, 9, &smallest);
        EXPECT_LE(automatic, usual * 102 / 100);
        EXPECT_LE(smallest, usual);
    }
}

TEST(PngWriter, AFailingDeviceGivesItsReason)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full here";
    const QString error = WritePng(Photo(200, 200), full);
    EXPECT_FALSE(error.isEmpty());
    QBuffer closed;
    EXPECT_FALSE(WritePng(Photo(20, 20), closed).isEmpty());
}

} // namespace
