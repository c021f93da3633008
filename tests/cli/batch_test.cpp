#include "clirunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantrel::test::RunCli;

// Pictures with coloured areas, different for each seed.
QImage Picture(int seed, int w = 90, int h = 60)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + seed * 40) % 256, (y * 5 + seed) % 256, (x * y) % 256));
    return image;
}

QImage Pixels(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

void WriteText(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo& info :
         root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir())
            for (const QString& below : FilesBelow(info.filePath()))
                files << info.fileName() + '/' + below;
        else
            files << info.fileName();
    }
    return files;
}

class CliBatch : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Mkdir(const QString& name) const { ASSERT_TRUE(QDir().mkpath(Path(name))); }
};

TEST_F(CliBatch, GoesOnPastAFailingPictureAndSumsUpTheFailures)
{
    Mkdir("pages");
    ASSERT_TRUE(Picture(1).save(Path("pages/p1.png")));
    WriteText(Path("pages/p2.png"), "not a picture\n");
    ASSERT_TRUE(Picture(3).save(Path("pages/p3.png")));
    ASSERT_TRUE(Picture(4).save(Path("pages/p4.bmp")));

    for (const QString jobs : {"1", "3"}) {
        const QString out = Path("out" + jobs);
        const auto r =
            RunCli({"read", "pages", "-o", out, "--level", "3", "--jobs", jobs}, dir.path());
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_EQ(FilesBelow(out), (QStringList{"pages/p1.png", "pages/p3.png", "pages/p4.bmp"}));
        EXPECT_TRUE(r.err.contains("1 of 4 pictures failed:")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("p2.png")) << r.err.toStdString();
        // Not a terminal: a line per picture.
        EXPECT_TRUE(r.err.contains("[4/4]")) << r.err.toStdString();
        // Each output is what reading its picture alone gives.
        for (const char* name : {"p1.png", "p3.png", "p4.bmp"}) {
            const QString single = Path(QStringLiteral("single-%1").arg(name));
            ASSERT_EQ(
                RunCli({"read", Path("pages/") + name, "-o", single, "--level", "3"}).exitCode, 0);
            EXPECT_TRUE(Pixels(out + "/pages/" + name) == Pixels(single)) << name;
        }
    }

    // Quiet: nothing but the failures.
    const auto quiet = RunCli({"read", "pages", "-o", Path("quiet"), "-q"}, dir.path());
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_FALSE(quiet.err.contains("[1/4]")) << quiet.err.toStdString();
    EXPECT_TRUE(quiet.err.contains("1 of 4 pictures failed:")) << quiet.err.toStdString();
    QFile::remove(Path("pages/p2.png"));
    const auto clean = RunCli({"read", "pages", "-o", Path("clean"), "-q"}, dir.path());
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_TRUE(clean.err.isEmpty()) << clean.err.toStdString();
}

TEST_F(CliBatch, OutputsMirrorTheInputsSoNoTwoShareAName)
{
    Mkdir("a/x");
    Mkdir("b/x");
    ASSERT_TRUE(Picture(1).save(Path("a/x/p.png")));
    ASSERT_TRUE(Picture(2).save(Path("b/x/p.png")));
    ASSERT_TRUE(Picture(3).save(Path("a/x/q.png")));
    ASSERT_TRUE(Picture(4).save(Path("a/x/q.bmp")));
    // A PNG under another picture's name: read by its bytes, written as PNG,
    // since GIF cannot be written.
    ASSERT_TRUE(Picture(5).save(Path("a/x/r.gif"), "PNG"));

    struct Case {
        QStringList args;
        QStringList outputs;
    };
    const std::vector<Case> cases = {
        {{"a/x/p.png", "b/x/p.png"}, {"a/x/p.png", "b/x/p.png"}},
        {{"a/x", "b/x/p.png"}, {"a/x/p.png", "a/x/q.bmp", "a/x/q.png", "a/x/r.png", "b/x/p.png"}},
        {{"a", "a/x/p.png"}, {"a/x/p.png", "a/x/q.bmp", "a/x/q.png", "a/x/r.png"}},
        {{"a/x/p.png"}, {"p.png"}},
        {{"a/x/q.png", "a/x/q.bmp", "--format", "jpg"}, {"q.bmp.jpg", "q.png.jpg"}},
        {{"a/x/p.png", "a/x/r.gif", "--format", "ppm"}, {"p.ppm", "r.ppm"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString out = Path(QStringLiteral("out%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(out)); // an existing folder makes even one picture a batch
        const auto r = RunCli(QStringList{"read"} + c.args + QStringList{"-o", out}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(FilesBelow(out), c.outputs) << c.args.join(' ').toStdString();
    }
    // The formats are what the names say.
    EXPECT_EQ(QImageReader(Path("out5/q.png.jpg")).format(), "jpeg");
    EXPECT_EQ(QImageReader(Path("out2/a/x/r.png")).format(), "png");
    EXPECT_EQ(QImageReader(Path("out6/p.ppm")).format(), "ppm");
}

TEST_F(CliBatch, RefusesWhatWouldGoWrongBeforeReadingAnything)
{
    Mkdir("pages");
    ASSERT_TRUE(Picture(1).save(Path("pages/p1.png")));
    ASSERT_TRUE(Picture(2).save(Path("pages/p2.png")));
    Mkdir("empty");
    WriteText(Path("file.txt"), "a file\n");
    const QStringList before = FilesBelow(dir.path());

    struct Case {
        QStringList args;
        int code;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        // The outputs would land on the pictures themselves.
        {{"pages/p1.png", "pages/p2.png", "-o", "pages"}, 2, "overwritten"},
        {{"pages", "-o", "."}, 2, "overwritten"},
        // -o names a file.
        {{"pages", "-o", "file.txt"}, 2, "not a folder"},
        {{"pages/p1.png", "pages/p2.png", "-o", "p.png"}, 0, ""},
        // Nothing to read.
        {{"empty", "-o", "out"}, 3, "no pictures"},
        {{"pages", "-o", "out", "--format", "tga"}, 2, "--format"},
        {{"pages", "-o", "out", "--jobs", "0"}, 2, "--jobs"},
        {{"pages", "-o", "out", "--png-level", "10"}, 2, "--png-level"},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(QStringList{"read"} + c.args, dir.path());
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
    }
    // Only the one batch that could run wrote anything: below p.png/.
    QStringList after = FilesBelow(dir.path());
    QStringList expected = before + QStringList{"p.png/p1.png", "p.png/p2.png"};
    after.sort();
    expected.sort();
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(QImage(Path("pages/p1.png")) == Picture(1).convertToFormat(QImage::Format_RGB32));
}

TEST_F(CliBatch, OutputFolderInsideTheInputIsNotReadAgain)
{
    Mkdir("pages");
    ASSERT_TRUE(Picture(1).save(Path("pages/p1.png")));
    ASSERT_TRUE(Picture(2).save(Path("pages/p2.png")));
    for (int run = 0; run < 2; ++run) {
        const auto r = RunCli({"read", "pages", "-o", "pages/read"}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("[2/2]")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("[3/")) << r.err.toStdString();
    }
    EXPECT_EQ(FilesBelow(Path("pages/read")), (QStringList{"pages/p1.png", "pages/p2.png"}));
}

TEST_F(CliBatch, ThePictureFormsOfOneFileStayAsTheyWere)
{
    ASSERT_TRUE(Picture(1).save(Path("in.png")));
    struct Case {
        QStringList args;
        const char* output;
        const char* format;
    };
    for (const Case& c :
         {Case{{"-o", "out.png"}, "out.png", "png"}, Case{{"-o", "out.bmp"}, "out.bmp", "bmp"},
          Case{{"-o", "small.png", "--png-level", "9"}, "small.png", "png"},
          Case{{"-o", "raw.png", "--png-level", "0"}, "raw.png", "png"},
          Case{{"-o", "named.dat", "--format", "png"}, "named.dat", "png"},
          Case{{"-o", "lossy.webp"}, "lossy.webp", "webp"}}) {
        const auto r = RunCli(QStringList{"read", "in.png", "--level", "2"} + c.args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(QImageReader(Path(c.output)).format(), c.format) << c.output;
    }
    // Lossless outputs hold the same pixels whatever the compression.
    EXPECT_TRUE(Pixels(Path("out.png")) == Pixels(Path("small.png")));
    EXPECT_TRUE(Pixels(Path("out.png")) == Pixels(Path("raw.png")));
    EXPECT_TRUE(Pixels(Path("out.png")) == Pixels(Path("out.bmp")));
    EXPECT_GT(QFileInfo(Path("raw.png")).size(), QFileInfo(Path("small.png")).size());
}

TEST_F(CliBatch, EachBookIsReadWithItsOwnMaps)
{
    // Two copies of the sample book; in the second, page 3 gets another map.
    const QDir sample(QStringLiteral(VANTREL_SOURCE_DIR "/samples/book"));
    for (const char* book : {"b1", "b2"}) {
        Mkdir(book);
        for (const QString& name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), Path(book) + '/' + name));
    }
    QImage marked = QImage(Path("b2/plate04.png")).convertToFormat(QImage::Format_RGB32);
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 120; ++x)
            marked.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(marked.save(Path("marked04.png")));
    const auto build =
        RunCli({"map", "build", "b2/plate04.png", "marked04.png", "--number", "3", "--book", "b2"},
               dir.path());
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();

    // Page 3 of one book right after page 3 of the other, then the rest.
    const QStringList inputs = {"b1/plate04.png", "b2/plate04.png", "b1", "b2"};
    for (const QString jobs : {"1", "2"}) {
        const QString out = "out" + jobs;
        const auto r = RunCli(QStringList{"read"} + inputs +
                                  QStringList{"-o", out, "--mode", "1", "--level", "2", "-j", jobs},
                              dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("PicNumber")) << r.err.toStdString(); // every page recognised
        for (const char* book : {"b1", "b2"})
            for (int page = 1; page <= 8; ++page) {
                const QString name =
                    QStringLiteral("%1/plate%2.png").arg(book).arg(page, 2, 10, QChar('0'));
                const QString single = Path("single.png");
                ASSERT_EQ(
                    RunCli({"read", name, "-o", single, "--mode", "1", "--level", "2"}, dir.path())
                        .exitCode,
                    0);
                EXPECT_TRUE(Pixels(Path(out + '/' + name)) == Pixels(single))
                    << name.toStdString() << " with " << jobs.toStdString() << " jobs";
            }
        // The second book's own map shows.
        EXPECT_FALSE(Pixels(Path(out + "/b1/plate04.png")) ==
                     Pixels(Path(out + "/b2/plate04.png")));
        EXPECT_TRUE(Pixels(Path(out + "/b1/plate05.png")) == Pixels(Path(out + "/b2/plate05.png")));
    }
}

} // namespace
