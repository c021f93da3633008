// Files that once cost the loader gigabytes, minutes or a read past a
// buffer: each is refused with its reason before any decoder or metafile
// library is given its bytes, and the budget's report shows why.
#include "picture/picture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace vantrel;
using pictures::PictureFormat;

QString Regression(const char* name)
{
    return QStringLiteral(VANTREL_REGRESSIONS "/pictures/") + QString::fromUtf8(name);
}

// Memory enough that the limit for one picture is the one that speaks.
constexpr qint64 kLargeMachine = qint64(64) << 30;

struct Hostile {
    const char* file;
    PictureFormat format;   // what the bytes are within the formats read
    const char* message;    // a part of the reason given
    QSize declared;         // the size read before decoding; invalid: refused before
    bool converted = false; // a metafile library made a drawing, which was refused
};

const Hostile kHostile[] = {
    // The description offset is the file size: libemf2svg read past its buffer.
    {"emf-header-overread.emf", PictureFormat::Emf, "the description lies outside the header", {}},
    {"emf-header-overread-b.emf", PictureFormat::Emf, "the enhanced metafile is cut short", {}},
    // The largest-record field made libwmf allocate 3-4 GB.
    {"wmf-maxrecord-3GB.wmf", PictureFormat::Wmf, "the largest record is larger than the file", {}},
    {"wmf-maxrecord-3GB-b.wmf",
     PictureFormat::Wmf,
     "the largest record is larger than the file",
     {}},
    // A bitmap record declaring 30000 x 30000: libwmf allocated 2.7 GB for it.
    {"wmf-bitmap-2.7GB.wmf", PictureFormat::Wmf, "a bitmap in the metafile is too large", {}},
    // Found by fuzzing: a bitmap header of a size and coding libwmf misreads,
    // which made it allocate 1.2 GB.
    {"wmf-bitmap-odd-header.wmf", PictureFormat::Wmf, "a bitmap header is damaged", {}},
    // Found by fuzzing: the same bitmap after an end record libwmf plays past.
    {"wmf-bitmap-after-early-end.wmf",
     PictureFormat::Wmf,
     "a bitmap in the metafile is too large",
     {}},
    // Found by fuzzing: a 2 x 2 bitmap declaring 1.16 billion palette colours,
    // for which libwmf allocated 3.5 GB.
    {"wmf-bitmap-palette-3.5GB.wmf",
     PictureFormat::Wmf,
     "a bitmap's palette is larger than its record",
     {}},
    // Found by fuzzing: a bitmap of width and height -1, for which libwmf
    // allocated 4 GB.
    {"wmf-bitmap-negative-width.wmf", PictureFormat::Wmf, "a bitmap header is damaged", {}},
    {"wmf-maxrecord-noplaceable.wmf",
     PictureFormat::Wmf,
     "the largest record is larger than the file",
     {}},
    // Tiny files that declare pictures of gigabytes.
    {"gif16k.gif", PictureFormat::Gif, "16000 × 16000 pixels (256.0 megapixels)", {16000, 16000}},
    {"png16k.png", PictureFormat::Png, "16384 × 16383 pixels (268.4 megapixels)", {16384, 16383}},
    {"emf16k.emf", PictureFormat::Emf, "16384 × 16383 pixels (268.4 megapixels)", {16384, 16383}},
    // SVG named .png: no reader outside the list is ever asked, so neither
    // its size nor its link to another local picture matters.
    {"svg_big.png", PictureFormat::Unknown, "SVG pictures are not read", {}},
    {"svg_ext.png", PictureFormat::Unknown, "SVG pictures are not read", {}},
    // Text of a metafile that closes the libraries' markup and draws another
    // local picture: both libraries copy it into their drawing unescaped.
    {"emf-text-injects-image.emf",
     PictureFormat::Emf,
     "the drawing refers to a file outside it",
     {48, 24},
     true},
    {"wmf-text-injects-image.wmf",
     PictureFormat::Wmf,
     "the drawing refers to a file outside it",
     {48, 24},
     true},
    // Found by fuzzing: 1.4 kB of EMF whose paths reach millions of units past a
    // 47 x 23 drawing; Qt took 7 s to draw it.
    {"emf-paths-reach-millions.emf",
     PictureFormat::Emf,
     "the drawing reaches far beyond its size",
     {48, 24},
     true},
    // A small EMF whose bitmap is the 16k PNG: Qt Svg would decode it when drawn.
    {"emf-embeds-png16k.emf",
     PictureFormat::Emf,
     "the drawing holds an embedded picture too large",
     {48, 24},
     true},
};

TEST(Hostile, EveryRegressionInputIsRefusedBeforeDecodingWithItsReason)
{
    pictures::PictureBudget budget(pictures::kDefaultMaxPixels, kLargeMachine);
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.file);
        const pictures::LoadResult r = pictures::LoadPictureFile(Regression(h.file), budget);
        EXPECT_FALSE(r.picture);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(h.message))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(Regression(h.file))) << "names the file";
        EXPECT_EQ(r.report.format, h.format);
        // Bounded: nothing past our own checks ever saw the bytes, or only a
        // converter of a small metafile whose drawing is checked before Qt draws it.
        EXPECT_EQ(r.report.decoderStarted, h.converted);
        EXPECT_EQ(r.report.budget.size, h.declared);
        if (h.declared.isValid() && !h.converted) {
            EXPECT_FALSE(r.report.budget.allowed);
            EXPECT_GT(r.report.budget.pixels, r.report.budget.AvailablePixels());
            EXPECT_EQ(r.report.budget.maxPixels, pictures::kDefaultMaxPixels);
            EXPECT_TRUE(r.error.contains(QStringLiteral("budget of 128.0 megapixels")))
                << r.error.toStdString();
        }
    }
    EXPECT_EQ(budget.HeldPixels(), 0);
}

TEST(Hostile, EveryRegressionInputIsRefusedUnderThisMachinesDefaultBudget)
{
    const QDir folder(QStringLiteral(VANTREL_REGRESSIONS "/pictures"));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_GE(files.size(), std::size(kHostile));
    pictures::PictureBudget budget;
    for (const QString& name : files) {
        if (name.endsWith(QLatin1String(".md")))
            continue;
        SCOPED_TRACE(name.toStdString());
        // Every file of the folder is in the table, so each has its reason checked.
        const auto row =
            std::find_if(std::begin(kHostile), std::end(kHostile),
                         [&](const Hostile& h) { return name == QLatin1String(h.file); });
        ASSERT_NE(row, std::end(kHostile));
        const pictures::LoadResult r = pictures::LoadPictureFile(folder.filePath(name), budget);
        EXPECT_FALSE(r.picture);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.report.decoderStarted, row->converted);
    }
}

TEST(Hostile, ARaisedBudgetLetsTheDeclaredSizeThroughButNeverPastTheMemoryCeiling)
{
    // 300 megapixels asked on a machine whose quarter holds only 200: the
    // ceiling speaks, not the setting.
    pictures::PictureBudget budget(300'000'000, qint64(200'000'000) * 16);
    EXPECT_EQ(budget.TotalPixels(), 200'000'000);
    const pictures::LoadResult r = pictures::LoadPictureFile(Regression("png16k.png"), budget);
    EXPECT_FALSE(r.picture);
    EXPECT_FALSE(r.report.decoderStarted);
    EXPECT_EQ(r.report.budget.AvailablePixels(), 200'000'000);
    EXPECT_TRUE(r.error.contains(QStringLiteral("200.0 megapixels"))) << r.error.toStdString();
}

TEST(Hostile, NamesThatAreNotUtf8AreOpened)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path name = folder / "caf\xE9\xFF.png";
    {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QFile file;
        FILE* out = std::fopen(name.c_str(), "wb");
        ASSERT_TRUE(out);
        ASSERT_TRUE(file.open(out, QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&file, "PNG"));
        file.close();
        std::fclose(out);
    }
    pictures::PictureBudget budget;
    const pictures::LoadResult r = pictures::LoadPicturePath(name, budget);
    EXPECT_TRUE(r.picture) << r.error.toStdString();
    EXPECT_EQ(budget.HeldPixels(), 6) << "the picture holds its share while it lives";
    std::filesystem::remove_all(folder);
}

} // namespace
