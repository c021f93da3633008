#include "clirunner.h"

#include "../picture/metafixtures.h"

#include "vision/colourname.h"
#include "vision/colourspace.h"
#include "vision/deltae.h"
#include "vision/highlight.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vantrel;
using vantrel::test::RunCli;

class CliColour : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// A wide picture whose corners differ, so a swapped X and Y or a flipped
// row order reads another colour.
QImage Corners()
{
    QImage image(7, 4, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    image.setPixel(0, 0, qRgb(0x8B, 0, 0));
    image.setPixel(6, 0, qRgb(0, 0, 255));
    image.setPixel(0, 3, qRgb(255, 255, 0));
    image.setPixel(6, 3, qRgb(255, 255, 255));
    image.setPixel(3, 1, qRgb(0, 128, 0));
    return image;
}

TEST_F(CliColour, DescribesTheOriginalPixelInTheChosenLanguage)
{
    ASSERT_TRUE(Corners().save(Path("c.png")));
    // The one line spelled out, so a change of layout is seen here.
    auto result = RunCli({"colour", Path("c.png"), "0", "0"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("深红  #8B0000  L 28.1 a 51.0 b 41.3\n"));
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    result = RunCli({"--lang", "en", "colour", Path("c.png"), "0", "0"});
    EXPECT_EQ(result.out, QStringLiteral("dark red  #8B0000  L 28.1 a 51.0 b 41.3\n"));

    struct Case {
        int x, y;
        QRgb rgb;
    };
    for (const Case c : {Case{6, 0, qRgb(0, 0, 255)}, Case{0, 3, qRgb(255, 255, 0)},
                         Case{6, 3, qRgb(255, 255, 255)}, Case{3, 1, qRgb(0, 128, 0)},
                         Case{1, 2, qRgb(128, 128, 128)}}) {
        const std::uint32_t pixel = c.rgb & 0xFFFFFFu;
        const QString x = QString::number(c.x), y = QString::number(c.y);
        // Chinese under the C locale, --lang before or after the command.
        for (const auto& [args, language] :
             {std::pair{QStringList{"colour", Path("c.png"), x, y}, vision::Language::Chinese},
              std::pair{QStringList{"color", Path("c.png"), x, y, "--lang=en"},
                        vision::Language::English},
              std::pair{QStringList{"--lang", "zh", "colour", Path("c.png"), x, y},
                        vision::Language::Chinese}}) {
            result = RunCli(args);
            ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_EQ(result.out.toStdString(), vision::DescribePixel(pixel, language) + "\n")
                << c.x << ',' << c.y;
        }
    }
}

TEST_F(CliColour, BadUsageIsTwoAndAnUnreadablePictureIsOne)
{
    ASSERT_TRUE(Corners().save(Path("c.png")));
    QFile text(Path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    struct Case {
        QStringList args;
        int exitCode;
        QString mentions;
    };
    for (const Case& c : {Case{{"colour", Path("c.png"), "7", "0"}, 2, "7 x 4"},
                          Case{{"colour", Path("c.png"), "0", "4"}, 2, "7 x 4"},
                          Case{{"colour", Path("c.png"), "-1", "0"}, 2, "7 x 4"},
                          Case{{"colour", Path("c.png"), "0"}, 2, "Y"},
                          Case{{"colour", Path("c.png"), "1.5", "0"}, 2, "X"},
                          Case{{"colour", Path("c.png"), "0", "0", "9"}, 2, "9"},
                          Case{{"colour", Path("missing.png"), "0", "0"}, 1, "missing.png"},
                          Case{{"colour", Path("notes.png"), "0", "0"}, 1, "notes.png"},
                          Case{{"colour", Path("c.png"), "0", "0", "--lang", "fr"}, 2, "fr"}}) {
        const auto result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    }
}

// Reds, browns and pinks at many distances from the middle pixel, and a
// stripe of green and blue that no tolerance reaches.
QImage Palette()
{
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           x < 3 ? qRgb(0, 200 * (y % 2), 255 * (1 - y % 2))
                                 : qRgb(110 + 3 * x, 40 + 2 * y, 50 + (x * y) % 60));
    return image;
}

QImage ReadBack(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

TEST_F(CliColour, HighlightKeepsExactlyThePixelsWithinTheTolerance)
{
    const QImage source = Palette();
    ASSERT_TRUE(source.save(Path("in.png")));
    const int px = 24, py = 16;
    const vision::Lab picked = vision::SrgbToLab(source.pixel(px, py) & 0xFFFFFFu);
    const std::size_t count = std::size_t(source.width()) * std::size_t(source.height());

    struct Reading {
        QStringList options;
        bool flip;
    };
    // Assist reading recolours, so a kept pixel shows its frame colour and
    // not its original one.
    for (const Reading& r : {Reading{{}, false}, Reading{{"--flip"}, true},
                             Reading{{"--assist", "protan", "--level", "3"}, false},
                             Reading{{"--assist", "deutan", "--level", "2", "--flip"}, true}}) {
        const QString plain = Path("plain.png");
        auto result = RunCli(QStringList{"read", Path("in.png"), "-o", plain} + r.options);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QImage frame = ReadBack(plain);
        const bool recoloured = r.options.contains("--assist");

        for (const float tolerance : {1.0f, 2.5f, 10.0f, 17.25f, 50.0f, 12.6f}) {
            const QString out = Path("hl.png");
            QFile::remove(out);
            result = RunCli(QStringList{"read", Path("in.png"), "-o", out, "--highlight",
                                        QStringLiteral("%1,%2,%3").arg(px).arg(py).arg(tolerance)} +
                            r.options);
            ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
            const QImage written = ReadBack(out);
            ASSERT_EQ(written.size(), source.size());
            // Kept when ΔE00 ≤ the tolerance taken to the quarter below.
            const double limit = std::floor(tolerance * vision::kHighlightUnitsPerDeltaE) /
                                 vision::kHighlightUnitsPerDeltaE;
            int kept = 0, faded = 0, keptRecoloured = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t o = r.flip ? count - 1 - i : i;
                const QRgb original = source.pixel(int(o % 48), int(o / 48));
                const QRgb shown = frame.pixel(int(i % 48), int(i / 48));
                const QRgb got = written.pixel(int(i % 48), int(i / 48));
                const bool keep =
                    vision::DeltaE2000(picked, vision::SrgbToLab(original & 0xFFFFFFu)) <= limit;
                const QRgb want =
                    keep ? shown : QRgb(vision::HighlightFade(shown & 0xFFFFFFu) | 0xFF000000u);
                ASSERT_EQ(got, want) << "pixel " << i << " tolerance " << tolerance << ' '
                                     << r.options.join(' ').toStdString();
                (keep ? kept : faded) += 1;
                keptRecoloured += keep && shown != original;
            }
            EXPECT_GT(faded, 0) << tolerance;
            EXPECT_GT(kept, tolerance > 5 ? 20 : 0) << tolerance;
            if (recoloured && tolerance > 5) {
                EXPECT_GT(keptRecoloured, 0) << tolerance;
            }
        }
    }
}

// A metafile's original is its drawing: red on the left, blue on the right.
TEST_F(CliColour, MetafilesAreReadFromTheirDrawing)
{
    QFile file(Path("m.emf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::TinyEmf());
    file.close();
    auto result = RunCli({"--lang", "en", "colour", Path("m.emf"), "40", "20"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(),
              vision::DescribePixel(0x0000FF, vision::Language::English) + "\n");

    const QStringList options = {"--level", "2", "--flip"};
    result = RunCli(QStringList{"read", Path("m.emf"), "-o", Path("plain.png")} + options);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    result = RunCli(QStringList{"read", Path("m.emf"), "-o", Path("hl.png"), "--highlight", "5,5"} +
                    options);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QImage frame = ReadBack(Path("plain.png")), written = ReadBack(Path("hl.png"));
    ASSERT_EQ(written.size(), QSize(48, 24));
    // Turned: the red half, kept, is now on the right.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb shown = frame.pixel(x, y);
            const QRgb want =
                x >= 24 ? shown : QRgb(vision::HighlightFade(shown & 0xFFFFFFu) | 0xFF000000u);
            ASSERT_EQ(written.pixel(x, y), want) << x << ',' << y;
        }
}

TEST_F(CliColour, HighlightRefusesBadRequestsAndWritesNothing)
{
    ASSERT_TRUE(Palette().save(Path("in.png")));
    ASSERT_TRUE(Corners().save(Path("small.png")));
    for (const char* request : {"48,0", "0,32", "-1,0", "1", "1,2,3,4", "a,b", "1,2,0.5", "1,2,51",
                                "1,2,nan", "1,2,", ",2"}) {
        const auto result =
            RunCli({"read", Path("in.png"), "-o", Path("out.png"), "--highlight", request});
        EXPECT_EQ(result.exitCode, 2) << request;
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.png"))) << request;
    }
    auto result = RunCli({"read", Path("in.png"), "-o", Path("out.png"), "--highlight", "48,0"});
    EXPECT_TRUE(result.err.contains("48 x 32")) << result.err.toStdString();
    result =
        RunCli({"read", Path("in.png"), "-o", Path("out.png"), "--highlight", "1,1", "--figure"});
    EXPECT_EQ(result.exitCode, 2);

    // In a batch the point applies to every picture; one it lies outside fails
    // alone.
    result = RunCli({"read", Path("in.png"), Path("small.png"), "-o", Path("batch"), "--highlight",
                     "10,2", "-q"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("7 x 4")) << result.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("batch/in.png")));
    EXPECT_FALSE(QFile::exists(Path("batch/small.png")));
}

} // namespace
