#include "metafixtures.h"

#include "picture/metafile.h"
#include "picture/metafilecheck.h"
#include "picture/picture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vantrel;

std::span<const std::uint8_t> Span(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())};
}

QByteArray With32(QByteArray b, qsizetype at, std::uint32_t v)
{
    QByteArray field;
    test::Put32(field, v);
    return b.replace(at, 4, field);
}
QByteArray With16(QByteArray b, qsizetype at, std::uint16_t v)
{
    QByteArray field;
    test::Put16(field, v);
    return b.replace(at, 2, field);
}

// TinyEmf: an 88-byte header, then records of 24, 24, 12, 12, 24, 12, 24 and
// the 20-byte end record.
constexpr qsizetype kFirstRecord = 88;
constexpr qsizetype kEndRecord = 88 + 24 + 24 + 12 + 12 + 24 + 12 + 24;

// An EMF+ comment record holding one EMF+ record of `plusSize` bytes.
QByteArray EmfPlusComment(std::uint32_t plusSize)
{
    QByteArray comment;
    test::Put32(comment, 70);
    test::Put32(comment, 12 + 4 + 12);
    test::Put32(comment, 4 + 12);
    test::Put32(comment, 0x2B464D45);
    test::Put16(comment, 0x4001);
    test::Put16(comment, 0);
    test::Put32(comment, plusSize);
    test::Put32(comment, 0);
    return comment;
}

QByteArray EmfWithRecord(const QByteArray& record)
{
    QByteArray emf = test::TinyEmf();
    emf.insert(kFirstRecord, record);
    return With32(emf, 48, std::uint32_t(emf.size()));
}

TEST(MetafileCheck, EnhancedMetafilesWhoseOffsetsOrSizesLeaveTheFileAreRefused)
{
    const QByteArray tiny = test::TinyEmf();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* problem; // nullptr: accepted
    };
    const Case cases[] = {
        {"sound", tiny, nullptr},
        {"an empty description inside the header", With32(tiny, 64, 88), nullptr},
        {"an EMF+ comment", EmfWithRecord(EmfPlusComment(12)), nullptr},
        {"cut in the header", tiny.left(60), "the enhanced metafile header is cut short"},
        {"header larger than the file", With32(tiny, 4, 4096),
         "the header record has an impossible size"},
        {"header size not a multiple of 4", With32(tiny, 4, 90),
         "the header record has an impossible size"},
        {"declared longer than the file", With32(tiny, 48, std::uint32_t(tiny.size() + 4)),
         "the enhanced metafile is cut short"},
        {"empty description at the end of the file", With32(tiny, 64, std::uint32_t(tiny.size())),
         "the description lies outside the header"},
        {"description past the header", With32(With32(tiny, 60, 4), 64, 88),
         "the description lies outside the header"},
        {"description of 2^31 characters", With32(With32(tiny, 60, 0x80000000u), 64, 88),
         "the description lies outside the header"},
        {"palette larger than the file", With32(tiny, 68, 0x40000000u),
         "the palette is larger than the file"},
        {"a record of size 0", With32(tiny, kFirstRecord + 4, 0),
         "a record has an impossible size"},
        {"a record past the end", With32(tiny, kFirstRecord + 4, 0x7FFFFFF0u),
         "a record has an impossible size"},
        {"no end record", With32(tiny.left(kEndRecord), 48, kEndRecord),
         "the enhanced metafile has no end record"},
        {"end record palette outside it",
         With32(With32(tiny, kEndRecord + 8, 8), kEndRecord + 12, 16),
         "the palette lies outside the end record"},
        {"EMF+ record past its comment", EmfWithRecord(EmfPlusComment(64)),
         "an EMF+ record has an impossible size"},
        {"no size", test::TinyEmf(0, 635), "the metafile has no size"},
    };
    for (const Case& c : cases) {
        const pictures::MetafileLayout layout = pictures::CheckEnhancedMetafile(Span(c.bytes));
        if (c.problem == nullptr)
            EXPECT_TRUE(layout) << c.what << ": " << layout.problem;
        else
            EXPECT_STREQ(layout.problem, c.problem) << c.what;
    }
    const pictures::MetafileLayout sound = pictures::CheckEnhancedMetafile(Span(tiny));
    EXPECT_EQ(sound.hmWidth, 1270);
    EXPECT_EQ(sound.hmHeight, 635);
    EXPECT_EQ(sound.records, 9u);
}

// TinyWmf with a DIBSTRETCHBLT record before its end record, whose bitmap
// declares width × height pixels of 24 bits and carries `rows` rows of them.
QByteArray WmfWithBitmap(std::int32_t width, std::int32_t height, int rows,
                         std::uint32_t headerSize = 40, std::uint32_t compression = 0,
                         std::uint32_t coloursUsed = 0)
{
    QByteArray record;
    test::Put32(record, 0x00CC0020); // SRCCOPY
    for (int i = 0; i < 8; ++i)
        test::Put16(record, 0);
    test::Put32(record, headerSize); // 40: BITMAPINFOHEADER
    test::Put32(record, std::uint32_t(width));
    test::Put32(record, std::uint32_t(height));
    test::Put16(record, 1);
    test::Put16(record, 24);
    test::Put32(record, compression);
    for (int i = 0; i < 3; ++i)
        test::Put32(record, 0);
    test::Put32(record, coloursUsed);
    test::Put32(record, 0);
    record += QByteArray(qsizetype(std::min<std::uint32_t>(coloursUsed, 16)) * 4, '\0');
    record += QByteArray(qsizetype((width * 3 + 3) / 4 * 4) * rows, '\x7f');
    QByteArray full;
    test::Put32(full, std::uint32_t(3 + record.size() / 2));
    test::Put16(full, 0x0B41);
    full += record;
    QByteArray wmf = test::TinyWmf();
    wmf.insert(wmf.size() - 6, full);
    return With32(wmf, 22 + 12, std::uint32_t(full.size() / 2));
}

TEST(MetafileCheck, WindowsMetafilesWhoseRecordSizesLeaveTheFileAreRefused)
{
    const QByteArray tiny = test::TinyWmf();
    const QByteArray bare = tiny.mid(22); // without the placeable header
    constexpr qsizetype kLargest = 22 + 12;
    constexpr qsizetype kRecord = 22 + 18;
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"sound", tiny, nullptr},
        {"sound without the placeable header", bare, nullptr},
        {"placeable header cut short", tiny.left(16), "the placeable header is cut short"},
        {"no units per inch", With16(tiny, 14, 0), "the metafile has no size"},
        {"header cut short", tiny.left(30), "the Windows metafile header is cut short"},
        {"header of another size", With16(tiny, 22 + 2, 10),
         "the Windows metafile header is damaged"},
        {"largest record of 3 GB", With32(tiny, kLargest, 0x63626140u),
         "the largest record is larger than the file"},
        {"largest record of 2^32 - 1 words", With32(bare, 12, 0xFFFFFFFFu),
         "the largest record is larger than the file"},
        {"a record larger than the largest", With32(tiny, kRecord, 9),
         "a record has an impossible size"},
        {"a record of fewer than 3 words", With32(tiny, kRecord, 2),
         "a record has an impossible size"},
        {"no end record", tiny.chopped(6), "the Windows metafile has no end record"},
        {"a small bitmap", WmfWithBitmap(4, 3, 3), nullptr},
        {"a bitmap drawn upside down", WmfWithBitmap(4, -3, 3), nullptr},
        // libwmf allocated 2.7 GB for this one before reading a row.
        {"a bitmap of 30000 x 30000", WmfWithBitmap(30000, 30000, 0),
         "a bitmap in the metafile is too large"},
        {"a bitmap without its rows", WmfWithBitmap(40, 30, 2),
         "a bitmap is larger than its record"},
        {"a bitmap with a palette of 16 colours", WmfWithBitmap(4, 3, 3, 40, 0, 16), nullptr},
        // Found by fuzzing: libwmf allocated 4 GB for a width of -1.
        {"a bitmap of negative width", WmfWithBitmap(-1, -1, 0), "a bitmap header is damaged"},
        {"a bitmap of no rows", WmfWithBitmap(4, 0, 0), "a bitmap header is damaged"},
        // Found by fuzzing: libwmf allocated 3.5 GB for a palette of 2^30 colours.
        {"a bitmap whose palette leaves its record", WmfWithBitmap(4, 3, 3, 40, 0, 0x45000000u),
         "a bitmap's palette is larger than its record"},
    };
    for (const Case& c : cases) {
        const pictures::MetafileLayout layout = pictures::CheckWindowsMetafile(Span(c.bytes));
        if (c.problem == nullptr)
            EXPECT_TRUE(layout) << c.what << ": " << layout.problem;
        else
            EXPECT_STREQ(layout.problem, c.problem) << c.what;
    }
    const pictures::MetafileLayout placeable = pictures::CheckWindowsMetafile(Span(tiny));
    EXPECT_EQ(placeable.hmWidth, 1270);
    EXPECT_EQ(placeable.hmHeight, 635);
    EXPECT_EQ(pictures::CheckWindowsMetafile(Span(bare)).hmWidth, 0) << "size known after a scan";
}

TEST(MetafileCheck, RefusedMetafilesNeverReachTheLibraries)
{
    const QByteArray broken = With32(test::TinyWmf(), 22 + 12, 0x63626140u);
    pictures::PictureBudget budget;
    const pictures::LoadResult r =
        pictures::LoadMetafile(broken, pictures::MetafileKind::Windows, "m.wmf", budget);
    EXPECT_FALSE(r.picture);
    EXPECT_FALSE(r.report.decoderStarted);
    EXPECT_EQ(r.error,
              QStringLiteral("Cannot read m.wmf: the largest record is larger than the file"));

    // A placeable header's size is held before the library runs.
    pictures::PictureBudget small(1000, 0);
    const pictures::LoadResult big =
        pictures::LoadMetafile(test::TinyWmf(), pictures::MetafileKind::Windows, "m.wmf", small);
    EXPECT_FALSE(big.picture);
    EXPECT_FALSE(big.report.decoderStarted);
    EXPECT_EQ(big.report.budget.size, QSize(48, 24));

    const pictures::LoadResult sound =
        pictures::LoadMetafile(test::TinyEmf(), pictures::MetafileKind::Enhanced, "m.emf", budget);
    ASSERT_TRUE(sound.picture) << sound.error.toStdString();
    EXPECT_TRUE(sound.report.decoderStarted);
    EXPECT_EQ(sound.picture->HeldPixels(), 48 * 24);
}

} // namespace
