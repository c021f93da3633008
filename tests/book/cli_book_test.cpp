// The sample book through the command-line tool, as a user would use it.
#include "bookfixture.h"
#include "tests/cli/clirunner.h"

#include "frame/stages.h"
#include "picture/framerender.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vantrel;
using namespace vantrel::test;

constexpr int kLevel = 2;

QString PageArg(int page)
{
    return QString::number(page);
}

// The first position where two index lists part.
std::size_t FirstDifference(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia != a.end() ? *ia : ib != b.end() ? *ib : 0;
}

// Which pixels of a picture of this size the stamps cover.
std::vector<bool> StampCover(int width, int height)
{
    constexpr std::uint32_t kUntouched = 0x01000000u; // no stamp pixel has a top byte
    Image probe(width, height);
    std::fill(probe.pixels.begin(), probe.pixels.end(), kUntouched);
    frame::Stamp(probe.View(), pictures::StampPicture().View());
    std::vector<bool> covered(probe.pixels.size());
    for (std::size_t i = 0; i < covered.size(); ++i)
        covered[i] = probe.pixels[i] != kUntouched;
    return covered;
}

// The page number `identify` reports for a picture of the sample book.
int Identify(const QString& picture, const QString& book)
{
    const CliResult r = RunCli({"identify", picture, "--book", book});
    // 3: no record matches, and 100 is printed all the same.
    if (r.exitCode != 0 && r.exitCode != 3)
        return -2;
    static const QRegularExpression number(QStringLiteral("(-?\\d+)\\s*$"));
    const auto m = number.match(r.out.trimmed());
    if (!m.hasMatch())
        return -3;
    const int page = m.captured(1).toInt();
    return (page == 100) == (r.exitCode == 3) ? page : -4;
}

TEST(SampleBook, HoldsThePlatesTheirFingerprintsAndMapsAndNothingElse)
{
    QStringList expected = {"data.dat"};
    for (int page = 0; page < kPlateCount; ++page)
        expected << PlateStem(page) + ".png" << QStringLiteral("map%1.dat").arg(page + 1);
    expected.sort();
    QStringList present = QDir(BookFolder()).entryList(QDir::Files);
    present.sort();
    EXPECT_EQ(present, expected);
    for (int page = 0; page < kPlateCount; ++page)
        EXPECT_TRUE(QFile::exists(MarkedPath(page))) << MarkedPath(page).toStdString();
}

TEST(SampleBook, ReadingRecoloursExactlyTheMarkedFigure)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    bool sawRed = false, sawBlue = false;
    for (int page = 0; page < kPlateCount; ++page) {
        SCOPED_TRACE(PlateStem(page).toStdString());
        const Image plate = LoadFrame(PlatePath(page));
        const Image marked = LoadFrame(MarkedPath(page));
        ASSERT_FALSE(plate.pixels.empty());
        ASSERT_EQ(plate.pixels.size(), marked.pixels.size());

        // Every marked pixel is of a lightness that map building lists.
        const std::vector<Recoloured> selected = SelectedPixels(plate, marked);
        std::size_t markedCount = 0;
        for (std::uint32_t m : marked.pixels)
            markedCount += m == 0xFF0000u || m == 0x0000FFu;
        ASSERT_EQ(selected.size(), markedCount);
        ASSERT_FALSE(selected.empty());
        for (const Recoloured& s : selected)
            (s.type == 1 ? sawRed : sawBlue) = true;
        // The trailer of the other pages lies behind the walk and matches nothing.
        ASSERT_GT(selected.back().index, std::size_t(kPlateCount));

        const QString written = out.filePath(PlateStem(page) + "-read.png");
        const CliResult r = RunCli({"read", PlatePath(page), "-o", written, "--mode", "1",
                                    "--level", QString::number(kLevel), "--book", BookFolder()});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

        const std::vector<Recoloured> walk = WalkRecolours(selected, page);
        const Image expected = ExpectedReading(plate, walk, kLevel);
        const Image got = LoadFrame(written);
        ASSERT_EQ(got.pixels.size(), expected.pixels.size());
        std::size_t wrong = 0, firstWrong = 0;
        for (std::size_t i = 0; i < got.pixels.size(); ++i)
            if (got.pixels[i] != expected.pixels[i] && wrong++ == 0)
                firstWrong = i;
        EXPECT_EQ(wrong, 0u) << "first differing pixel " << firstWrong;

        // Outside the stamps the reading changes exactly the walk's pixels.
        const Image stampedPlate = ExpectedReading(plate, {}, kLevel);
        const std::vector<bool> covered = StampCover(plate.width, plate.height);
        std::vector<std::size_t> changed, walked;
        for (std::size_t i = 0; i < got.pixels.size(); ++i)
            if (got.pixels[i] != stampedPlate.pixels[i])
                changed.push_back(i);
        for (const Recoloured& w : walk)
            if (!covered[w.index])
                walked.push_back(w.index);
        EXPECT_TRUE(changed == walked)
            << changed.size() << " pixels changed, " << walked.size()
            << " expected; first difference at " << FirstDifference(changed, walked);
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawBlue);
}

TEST(SampleBook, EveryPlateIsRecognisedAsItsOwnPage)
{
    for (int page = 0; page < kPlateCount; ++page)
        EXPECT_EQ(Identify(PlatePath(page), BookFolder()), page) << PlateStem(page).toStdString();
}

TEST(SampleBook, PicturesNotInTheBookArePage100)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plate with one of its sixteen sample pixels changed by one step.
    QImage nearly(PlatePath(0));
    ASSERT_FALSE(nearly.isNull());
    nearly = nearly.convertToFormat(QImage::Format_RGB32);
    const int lastSample = 60060 + 150;
    const QPoint at(lastSample % nearly.width(), lastSample / nearly.width());
    const QRgb was = nearly.pixel(at);
    nearly.setPixel(at, qRgb(qRed(was), qGreen(was), qBlue(was) ^ 1));
    ASSERT_TRUE(nearly.save(dir.filePath("nearly.png")));
    // A picture of another kind altogether.
    QImage plain(500, 400, QImage::Format_RGB32);
    plain.fill(qRgb(30, 120, 200));
    ASSERT_TRUE(plain.save(dir.filePath("plain.png")));

    for (const char* name : {"nearly.png", "plain.png"})
        EXPECT_EQ(Identify(dir.filePath(name), BookFolder()), 100) << name;
}

// The data the authoring script committed is what the tool makes today.
TEST(SampleBook, AuthoringAgainGivesByteIdenticalFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath("book");
    ASSERT_TRUE(QDir().mkpath(book));
    for (int page = 0; page < kPlateCount; ++page)
        ASSERT_TRUE(QFile::copy(PlatePath(page), QDir(book).filePath(PlateStem(page) + ".png")));

    for (int page = 0; page < kPlateCount; ++page) {
        const CliResult r =
            RunCli({"number", QDir(book).filePath(PlateStem(page) + ".png"), "--book", book});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    for (int page = 0; page < kPlateCount; ++page) {
        const CliResult r = RunCli({"map", "build", QDir(book).filePath(PlateStem(page) + ".png"),
                                    MarkedPath(page), "--number", PageArg(page), "--book", book});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    EXPECT_EQ(FileBytes(QDir(book).filePath("data.dat")),
              FileBytes(QDir(BookFolder()).filePath("data.dat")));
    for (int page = 0; page < kPlateCount; ++page) {
        const QString name = QStringLiteral("map%1.dat").arg(page + 1);
        const QByteArray made = FileBytes(QDir(book).filePath(name));
        EXPECT_FALSE(made.isEmpty()) << name.toStdString();
        EXPECT_EQ(made, FileBytes(QDir(BookFolder()).filePath(name))) << name.toStdString();
    }
}

} // namespace
