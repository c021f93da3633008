#include "clirunner.h"

#include "frame/stages.h"
#include "picture/framerender.h"
#include "special/fingerprints.h"
#include "special/mapfile.h"
#include "special/specialreading.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vantrel;
using vantrel::test::RunCli;

constexpr int kW = 320, kH = 240; // 76,800 pixels: the default base point fits

// A page of mid lightness whose pixels differ from page to page.
QImage PageImage(int seed, int w = kW, int h = kH)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb(90 + (x * 3 + y + seed * 11) % 90, 80 + (y * 7 + seed) % 70,
                                70 + (x + y * seed) % 60));
    return image;
}

struct Marked {
    QImage image;
    std::set<int> red, blue;
};

// The marked copy, with the marks in the upper half, clear of the stamps.
Marked MarkedCopy(const QImage& page, std::set<int> red, std::set<int> blue)
{
    Marked m{page.copy(), std::move(red), std::move(blue)};
    for (int i : m.red)
        m.image.setPixel(i % kW, i / kW, qRgb(255, 0, 0));
    for (int i : m.blue)
        m.image.setPixel(i % kW, i / kW, qRgb(0, 0, 255));
    return m;
}

// Indices of the pixels where `read` differs from `page` stamped as mode 1 stamps it.
std::set<int> Changed(const QImage& page, const QImage& read)
{
    Image buffer(page.width(), page.height());
    pictures::CopyToBuffer(page.convertToFormat(QImage::Format_RGB32), buffer.View());
    frame::Stamp(buffer.View(), pictures::StampPicture().View());
    const QImage stamped = pictures::ToQImage(buffer.View());
    const QImage got = read.convertToFormat(QImage::Format_RGB32);
    std::set<int> changed;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (stamped.pixel(x, y) != got.pixel(x, y))
                changed.insert(y * page.width() + x);
    return changed;
}

class CliBook : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(CliBook, NumberMapAndReadTwoPages)
{
    const QImage a = PageImage(1), b = PageImage(2);
    ASSERT_TRUE(a.save(Path("p1.png")));
    ASSERT_TRUE(b.save(Path("p2.png")));
    ASSERT_TRUE(PageImage(9).save(Path("other.png")));
    // Page 0 gets red then blue runs; page 1 only blue, whose trailer (1) reads as a code.
    const Marked ma = MarkedCopy(a, {1000, 1001, 1005, 2000}, {1500, 1510, 1511});
    const Marked mb = MarkedCopy(b, {}, {3000, 3001, 3002});
    ASSERT_TRUE(ma.image.save(Path("p1-marked.png")));
    ASSERT_TRUE(mb.image.save(Path("p2-marked.png")));

    for (const auto& [picture, record] : {std::pair{"p1.png", "0"}, {"p2.png", "1"}}) {
        const auto r = RunCli({"number", Path(picture)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), record);
    }
    for (const auto& [picture, page] : {std::pair{"p1.png", "0"},
                                        {"p2.png", "1"},
                                        {"p1-marked.png", "0"},
                                        {"other.png", "100"}}) {
        const auto r = RunCli({"identify", Path(picture)});
        // A page that matches no record is "nothing found".
        ASSERT_EQ(r.exitCode, std::string_view(page) == "100" ? 3 : 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), page) << picture;
    }
    for (const auto& [original, marked] :
         {std::pair{"p1.png", "p1-marked.png"}, {"p2.png", "p2-marked.png"}}) {
        const auto r = RunCli({"map", "build", Path(original), Path(marked)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(special::kMapSaved)));
    }
    EXPECT_EQ(Files(), (QStringList{"data.dat", "map1.dat", "map2.dat", "other.png",
                                    "p1-marked.png", "p1.png", "p2-marked.png", "p2.png"}));
    // The core's messages in the language asked for; Chinese exactly as written.
    // (Building a map again keeps the one it replaces as map1.dat.bak.)
    for (const auto& [language, saved] : {std::pair{"en", QStringLiteral("File saved!")},
                                          {"zh", QString::fromUtf8(special::kMapSaved)}}) {
        const auto r =
            RunCli({"--lang", language, "map", "build", Path("p1.png"), Path("p1-marked.png")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed(), saved) << language;
    }
    EXPECT_EQ(RunCli({"--lang", "fr", "identify", Path("p1.png")}).exitCode, 2);

    const auto show = RunCli({"map", "show", Path("map1.dat"), "--page", "0"});
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_EQ(show.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{"1", "1001", "1005", "2", "1510", "1511", "1", "0", "0", "0"}));

    struct Case {
        const char* picture;
        std::set<int> red, blue;
    };
    // Each flag code is consumed at the pixel after the previous match (pixel 0
    // for the first), not at the first pixel of its run; page 1's trailer codes
    // recolour the four pixels after its last listed one.
    const Case cases[] = {
        {"p1.png", {0, 1001, 1005, 1511 + 1}, {1005 + 1, 1510, 1511}},
        {"p2.png", {3003, 3004, 3005}, {0, 3001, 3002}},
    };
    for (const Case& c : cases) {
        const QString out = Path(QStringLiteral("read-%1").arg(c.picture));
        const auto r = RunCli({"read", Path(c.picture), "-o", out, "--mode", "1", "--level", "2"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QImage page(Path(c.picture));
        const QImage read(out);
        std::set<int> expected = c.red;
        expected.insert(c.blue.begin(), c.blue.end());
        EXPECT_EQ(Changed(page, read), expected) << c.picture;
        for (int i : c.red)
            EXPECT_GT(qRed(read.pixel(i % kW, i / kW)), qRed(page.pixel(i % kW, i / kW))) << i;
        for (int i : c.blue)
            EXPECT_GT(qBlue(read.pixel(i % kW, i / kW)), qBlue(page.pixel(i % kW, i / kW))) << i;
    }
}

TEST_F(CliBook, BookFolderBasePointAndKey)
{
    QDir(dir.path()).mkdir("book");
    const QString book = Path("book");
    const QImage a = PageImage(3);
    ASSERT_TRUE(a.save(Path("a.png")));
    ASSERT_TRUE(MarkedCopy(a, {500}, {}).image.save(Path("a-marked.png")));

    const QStringList where = {"--book", book, "--base-point", "1234"};
    ASSERT_EQ(RunCli(QStringList{"number", Path("a.png")} + where).out.trimmed(), "0");
    EXPECT_FALSE(QFile::exists(Path("data.dat")));
    EXPECT_EQ(RunCli(QStringList{"identify", Path("a.png")} + where).out.trimmed(), "0");
    // Another base point samples other pixels.
    EXPECT_EQ(RunCli({"identify", Path("a.png"), "--book", book}).out.trimmed(), "100");

    // Built with one key, the map is damaged to any other key.
    auto r = RunCli(
        QStringList{"map", "build", Path("a.png"), Path("a-marked.png"), "--map-key", "abcdefgh"} +
        where);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QDir(book).filePath("map1.dat"));
    r = RunCli(
        {"map", "show", QDir(book).filePath("map1.dat"), "--page", "0", "--map-key", "abcdefgh"});
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts), (QStringList{"1", "0", "0", "0"}));
    r = RunCli({"map", "show", QDir(book).filePath("map1.dat"), "--page", "0"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(special::kMapDamaged))) << r.err.toStdString();

    // The environment names the key when no option does.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(special::kMapKeyVariable, "abcdefgh");
    process.setProcessEnvironment(env);
    process.start(
        QStringLiteral(VANTREL_CLI),
        QStringList{"read", Path("a.png"), "-o", Path("out.png"), "--mode", "1", "--level", "1"} +
            where);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
    EXPECT_EQ(Changed(a, QImage(Path("out.png"))), (std::set<int>{0}));

    // An unusable key is refused without being shown.
    r = RunCli(
        {"map", "show", QDir(book).filePath("map1.dat"), "--page", "0", "--map-key", "secret!"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("8 printable")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("secret!"));
}

TEST_F(CliBook, RefusalsWriteNothing)
{
    const QImage a = PageImage(4), small = PageImage(5, 40, 30);
    ASSERT_TRUE(a.save(Path("a.png")));
    ASSERT_TRUE(small.save(Path("small.png")));

    // Samples beyond a small picture: a message, no data.dat.
    auto r = RunCli({"number", Path("small.png")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(special::kSamplesOutsidePicture)));
    EXPECT_FALSE(QFile::exists(Path("data.dat")));

    // A map needs its page's fingerprint, or an explicit number.
    r = RunCli({"map", "build", Path("a.png"), Path("a.png")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("data.dat")) << r.err.toStdString();
    ASSERT_EQ(RunCli({"number", Path("small.png"), "--base-point", "1"}).exitCode, 0);
    r = RunCli({"map", "build", Path("a.png"), Path("a.png")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("matches no record")) << r.err.toStdString();
    // Original and marked copy of different sizes.
    r = RunCli({"map", "build", Path("a.png"), Path("small.png"), "--number", "4"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(special::kCaptureSizeMismatch)));
    EXPECT_EQ(Files(), (QStringList{"a.png", "data.dat", "small.png"}));

    // The reader's refusals.
    r = RunCli({"map", "build", Path("a.png"), Path("a.png"), "--number", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const auto& [page, message] :
         {std::pair{"3", special::kMapDamaged}, {"100", special::kMapPageInvalid}}) {
        r = RunCli({"map", "show", Path("map5.dat"), "--page", page});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(message))) << r.err.toStdString();
    }
    r = RunCli({"map", "show", Path("map9.dat"), "--page", "8"});
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(special::kMapMissing))) << r.err.toStdString();
    EXPECT_NE(RunCli({"number", Path("a.png"), "--base-point", "0"}).exitCode, 0);
}

// Every failure of the book commands is one line on stderr, a non-zero exit
// status and nothing on stdout; the core's own message is part of that line.
TEST_F(CliBook, FailuresSayOneLine)
{
    const QImage a = PageImage(6);
    ASSERT_TRUE(a.save(Path("a.png")));
    ASSERT_TRUE(PageImage(7, 40, 30).save(Path("small.png")));
    QDir(dir.path()).mkdir("damaged");
    {
        QFile damaged(Path("damaged/data.dat"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("ff8040 zz ");
    }
    const std::string fingerprintRead = special::kFingerprintReadError;

    struct Case {
        QStringList args;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        // The viewer goes on with page 0 here; a script must not be told page 0.
        {{"identify", Path("a.png")}, fingerprintRead},
        {{"number", Path("small.png")}, special::kSamplesOutsidePicture},
        // A record after a damaged one would not get its page's number.
        {{"number", Path("a.png"), "--book", Path("damaged")}, "not hexadecimal"},
        {{"map", "build", Path("a.png"), Path("a.png")}, fingerprintRead},
        {{"map", "build", Path("a.png"), Path("small.png"), "--number", "3"},
         special::kCaptureSizeMismatch},
        {{"map", "show", Path("map9.dat"), "--page", "8"}, special::kMapMissing},
        {{"map", "show", Path("a.png"), "--page", "100"}, special::kMapPageInvalid},
        {{"map", "show", Path("a.png"), "--page", "0"}, special::kMapDamaged},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        const std::string err = r.err.toStdString();
        EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << err;
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(Files(), (QStringList{"a.png", "small.png"}));
    QFile damaged(Path("damaged/data.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), QByteArray("ff8040 zz "));
}

} // namespace
