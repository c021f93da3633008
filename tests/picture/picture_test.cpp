#include "fixtures.h"
#include "metafixtures.h"

#include "picture/framerender.h"
#include "picture/metafile.h"
#include "picture/picture.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace vantrel;

QByteArray Encoded(const char* format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray out;
    auto put = [&out](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.append(char((v >> (8 * i)) & 0xFF));
    };
    put(std::uint32_t(data.size()));
    out += type + data;
    put(Crc32(type + data));
    return out;
}

// A valid PNG header that claims 40000 × 40000 pixels, with almost no pixels.
QByteArray HugePng()
{
    QByteArray ihdr;
    for (std::uint32_t v : {40000u, 40000u})
        for (int i = 3; i >= 0; --i)
            ihdr.append(char((v >> (8 * i)) & 0xFF));
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
           PngChunk("IDAT", qCompress(QByteArray(100, '\0')).mid(4)) + PngChunk("IEND", {});
}

TEST(LoadPictureFile, FailuresGiveNoPictureAndAReason)
{
    QTemporaryDir dir;
    QByteArray truncatedPng = Encoded("PNG");
    truncatedPng.truncate(truncatedPng.size() / 2);
    QByteArray badEmf = test::TinyEmf().left(60) + QByteArray(40, '\x7f');
    QByteArray badWmf = test::TinyWmf().left(30);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty.jpg", {}},
        {"text.jpg", "this is a text file"},
        {"truncated.png", truncatedPng},
        {"bad.emf", badEmf},
        {"bad.wmf", badWmf},
        {"huge.png", HugePng()},
    };
    for (const Case& c : cases) {
        const QString path = test::WriteBytes(dir.path(), QString::fromUtf8(c.name), c.bytes);
        pictures::LoadResult r = pictures::LoadPictureFile(path);
        EXPECT_FALSE(r.picture) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
    }
    EXPECT_FALSE(pictures::LoadPictureFile(dir.path() + "/missing.png").picture);
    const pictures::LoadResult huge = pictures::LoadPictureFile(dir.path() + "/huge.png");
    EXPECT_TRUE(huge.error.contains(QStringLiteral("too large"))) << huge.error.toStdString();
}

QByteArray PatchedEmf(std::uint32_t frameLeft, std::uint32_t frameRight, std::uint32_t frameBottom)
{
    QByteArray bytes = test::TinyEmf(frameRight, frameBottom);
    QByteArray left;
    test::Put32(left, frameLeft);
    bytes.replace(24, 4, left);
    return bytes;
}

TEST(LoadPictureFile, PipesFoldersAndAbsurdSizesAreRefusedAtOnce)
{
    QTemporaryDir dir;
    // A pipe would block the reader until someone writes to it.
    const QString pipe = dir.path() + "/pipe.jpg";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir(dir.path()).mkdir(QStringLiteral("folder.bmp"));
    const QString paths[] = {
        pipe,
        dir.path() + "/folder.bmp",
        // Frame from INT_MIN to INT_MAX: the width does not fit an int.
        test::WriteBytes(dir.path(), QStringLiteral("overflow.emf"),
                         PatchedEmf(0x80000000u, 0x7FFFFFFFu, 635)),
        // 81 million pixels wide, one high: few bytes, but no image row that long.
        test::WriteBytes(dir.path(), QStringLiteral("wide.emf"), test::TinyEmf(0x7FFFFFFFu, 30)),
        test::WriteBytes(dir.path(), QStringLiteral("upside.emf"), test::TinyEmf(0, 635)),
    };
    for (const QString& path : paths) {
        const pictures::LoadResult r = pictures::LoadPictureFile(path);
        EXPECT_FALSE(r.picture) << path.toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << path.toStdString();
    }
    // Too short for its header, however it was recognised.
    EXPECT_FALSE(
        pictures::LoadMetafile(test::TinyEmf().left(20), pictures::MetafileKind::Enhanced, "x")
            .picture);
}

TEST(MulDiv, RoundsToNearestAndRefusesWhatDoesNotFit)
{
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {300, 2540, 96, 7938},
        {7938, 96, 2540, 300},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {7, 3, 0, -1},
        {0x7FFFFFFF, 4800, 2540, -1},
        {-0x7FFFFFFF, 2, 1, -1},
        {0x7FFFFFFF, 1200, 2540, 1014559203},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictures::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(ImageAdapter, NoImageForAFrameTooWideForQt)
{
    const std::uint32_t pixel = 0;
    EXPECT_TRUE(
        pictures::ToQImage(ConstImageView(&pixel, pictures::kMaxPictureSide + 1, 1)).isNull());
    EXPECT_FALSE(pictures::FitsInMemory(QSize(pictures::kMaxPictureSide + 1, 1)));
    EXPECT_FALSE(pictures::FitsInMemory(QSize(0, 5)));
    EXPECT_FALSE(pictures::FitsInMemory(QSize(32768, 32768)));
    EXPECT_TRUE(pictures::FitsInMemory(QSize(1, 1)));
}

TEST(LoadPictureFile, FormatComesFromTheBytesNotTheName)
{
    QTemporaryDir dir;
    const QString pngAsEmf = test::WriteBytes(dir.path(), QStringLiteral("x.emf"), Encoded("PNG"));
    const QString emfAsJpg = test::WriteBytes(dir.path(), QStringLiteral("x.jpg"), test::TinyEmf());
    const QString bmpAsGif = test::WriteBytes(dir.path(), QStringLiteral("x.gif"), Encoded("BMP"));
    for (const QString& path : {pngAsEmf, emfAsJpg, bmpAsGif})
        EXPECT_TRUE(pictures::LoadPictureFile(path).picture) << path.toStdString();
}

TEST(LoadPictureFile, RasterPicturesAreOnePixelPerPixelAt96Dpi)
{
    QTemporaryDir dir;
    const QString path =
        test::WritePicture(dir.path(), QStringLiteral("p.png"), 0xFF102030, 300, 200);
    auto picture = pictures::LoadPictureFile(path).picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->PixelSize(96, 96), QSize(300, 200));
    auto frame = pictures::RenderPicture(*picture, 96, 96);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixels.front(), 0x00102030u); // top byte cleared
}

TEST(LoadPictureFile, TransparencyIsComposedOverWhite)
{
    QTemporaryDir dir;
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    const QString path = dir.path() + "/t.png";
    image.save(path);
    auto picture = pictures::LoadPictureFile(path).picture;
    ASSERT_TRUE(picture);
    auto frame = pictures::RenderPicture(*picture, 96, 96);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixels[0], 0x00FFFFFFu);
    EXPECT_EQ(frame->pixels[1], 0x00FF0000u);
}

TEST(Metafile, RecognisedFromTheirBytes)
{
    EXPECT_EQ(pictures::DetectMetafile(test::TinyEmf()), pictures::MetafileKind::Enhanced);
    EXPECT_EQ(pictures::DetectMetafile(test::TinyWmf()), pictures::MetafileKind::Windows);
    EXPECT_EQ(pictures::DetectMetafile(test::TinyWmf().mid(22)), pictures::MetafileKind::Windows);
    EXPECT_EQ(pictures::DetectMetafile(Encoded("PNG")), pictures::MetafileKind::None);
    EXPECT_EQ(pictures::DetectMetafile(QByteArray("\x01\0\0\0", 4)), pictures::MetafileKind::None);
}

// Both fixtures are 0.5 × 0.25 inch, red on the left half and blue on the right.
TEST(Metafile, DrawnAtTheirPhysicalSizeWithTheirColours)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"tiny.emf", test::TinyEmf()}, {"tiny.wmf", test::TinyWmf()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = test::WriteBytes(dir.path(), QString::fromUtf8(c.name), c.bytes);
        pictures::LoadResult loaded = pictures::LoadPictureFile(path);
        ASSERT_TRUE(loaded.picture) << loaded.error.toStdString();
        EXPECT_NEAR(loaded.picture->HimetricWidth(), 1270, 1);
        EXPECT_NEAR(loaded.picture->HimetricHeight(), 635, 1);
        for (int dpi : {96, 192}) {
            SCOPED_TRACE(dpi);
            auto frame = pictures::RenderPicture(*loaded.picture, dpi, dpi);
            ASSERT_TRUE(frame);
            const int w = frame->width;
            const int h = frame->height;
            EXPECT_EQ(w, dpi / 2);
            EXPECT_EQ(h, dpi / 4);
            auto at = [&](int x, int y) { return frame->pixels[std::size_t(y) * w + x]; };
            EXPECT_EQ(at(w / 8, h / 2), 0x00FF0000u);
            EXPECT_EQ(at(3 * w / 8, h / 2), 0x00FF0000u);
            EXPECT_EQ(at(5 * w / 8, h / 2), 0x000000FFu);
            EXPECT_EQ(at(7 * w / 8, h / 2), 0x000000FFu);
        }
    }
}

} // namespace
