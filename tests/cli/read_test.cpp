#include "clirunner.h"

#include "frame/stages.h"
#include "picture/framerender.h"
#include "special/specialreading.h"
#include "vision/assist.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using vantrel::test::RunCli;

// A picture with coloured, grey and near-white areas, so every stage shows.
QImage Fixture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    return image;
}

// What the frame stages make of `image`, computed in-process.
QImage Expected(const QImage& image, frame::FrameState state)
{
    Image buffer(image.width(), image.height());
    pictures::CopyToBuffer(image.convertToFormat(QImage::Format_RGB32), buffer.View());
    if (!frame::IsDirectPath(state)) {
        special::SpecialReading special;
        MessageLog log;
        frame::RunStages(buffer.View(), state, special, pictures::StampPicture().View(), log);
    }
    return pictures::ToQImage(buffer.View());
}

class CliRead : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(CliRead, OutputEqualsTheFrameStagesPixelForPixel)
{
    const QImage source = Fixture(300, 200);
    ASSERT_TRUE(source.save(Path("in.bmp")));
    ASSERT_TRUE(source.save(Path("in.png")));
    struct Case {
        const char* input;
        const char* output;
        int mode, level;
        bool flip;
        int exitCode = 0;
    };
    // Special-format reading without data.dat reads page 0, whose map is
    // missing: the frame is written all the same, and the run fails.
    for (const Case c :
         {Case{"in.bmp", "a.png", 0, 2, false}, Case{"in.png", "b.bmp", 0, 4, true},
          Case{"in.png", "c.ppm", 1, 0, true}, Case{"in.bmp", "d.png", 1, 3, false, 1},
          Case{"in.png", "e.png", 5, 1, true}, Case{"in.bmp", "f.png", 0, 0, false}}) {
        QStringList args = {"read",   Path(c.input),           "-o",      Path(c.output),
                            "--mode", QString::number(c.mode), "--level", QString::number(c.level)};
        if (c.flip)
            args << "--flip";
        const auto result = RunCli(args);
        ASSERT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        const QImage written = QImage(Path(c.output)).convertToFormat(QImage::Format_RGB32);
        const QImage expected = Expected(source, {c.mode, c.level, c.flip, false});
        EXPECT_TRUE(written == expected) << c.output;
    }
    // Level 0 with the flip off is the picture as loaded.
    EXPECT_TRUE(QImage(Path("f.png")).convertToFormat(QImage::Format_RGB32) ==
                source.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CliRead, AssistReadingEqualsTheFrameStagesWithItsTable)
{
    const QImage source = Fixture(300, 200);
    ASSERT_TRUE(source.save(Path("in.png")));
    struct Case {
        const char* type;
        vision::Deficiency deficiency;
        int level;
    };
    for (const Case c : {Case{"protan", vision::Deficiency::Protan, 1},
                         Case{"deutan", vision::Deficiency::Deutan, 2},
                         Case{"protan", vision::Deficiency::Protan, 4},
                         Case{"deutan", vision::Deficiency::Deutan, 0}}) {
        const QString out = Path(QStringLiteral("%1%2.png").arg(c.type).arg(c.level));
        const auto result = RunCli({"read", Path("in.png"), "-o", out, "--assist", c.type,
                                    "--level", QString::number(c.level)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const auto table = vision::BuildAssistTable(c.deficiency, c.level);
        const QImage expected = Expected(source, {0, c.level, false, false, table.get()});
        const QImage written = QImage(out).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(written == expected) << c.type << ' ' << c.level;
        // Level 0 leaves the picture as loaded; every other level recolours it.
        EXPECT_EQ(written == source.convertToFormat(QImage::Format_RGB32), c.level == 0);
    }
}

TEST_F(CliRead, BadInputFailsWithOneLineAndNoOutput)
{
    Fixture(20, 20).save(Path("ok.png"));
    QFile text(Path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a picture\n");
    text.close();

    struct Case {
        QStringList args;
        QString mentions;
    };
    const QString out = Path("out.png");
    const std::vector<Case> cases = {
        {{"read", Path("missing.png"), "-o", out}, "missing.png"},
        {{"read", Path("notes.png"), "-o", out}, "notes.png"},
        {{"read", Path("ok.png"), "-o", Path("out.xyz")}, "out.xyz"},
        {{"read", Path("ok.png"), "-o", Path("no/such/folder/out.png")}, "out.png"},
        {{"read", Path("ok.png"), "-o", out, "--level", "5"}, "--level"},
        {{"read", Path("ok.png"), "-o", out, "--mode", "-1"}, "--mode"},
        {{"read", Path("ok.png"), "-o", out, "--assist", "tritan", "--level", "2"}, "--assist"},
        {{"read", Path("ok.png"), "-o", out, "--assist", "protan", "--mode", "1"}, "--assist"},
    };
    for (const auto& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_NE(result.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
        EXPECT_EQ(result.err.trimmed().count('\n'), 0) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(Path("out.xyz")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // only the two inputs
}

TEST_F(CliRead, HelpAndVersion)
{
    const auto help = RunCli({"read", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--mode", "--level", "--flip", "--output", "--assist"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    const auto version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.contains("2.40"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
