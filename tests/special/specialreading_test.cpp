#include "special/specialreading.h"

#include "special/mapfile.h"
#include "testbook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace vantrel;
using namespace vantrel::special;
using vantrel::test::Page;
using vantrel::test::TempFolder;
using Entry = MessageLog::Entry;
using Texts = std::vector<std::string>;

constexpr int kSide = 300; // 90,000 pixels: the default base point fits

// Records, with every message, the page number in force when it was raised.
class ProbeSink : public MessageLog {
  public:
    explicit ProbeSink(const SpecialReading& special) : m_special(special) {}
    void Message(std::string_view text) override
    {
        picNumbers.push_back(m_special.PicNumber());
        MessageLog::Message(text);
    }
    std::vector<int> picNumbers;

  private:
    const SpecialReading& m_special;
};

class Book : public testing::Test {
  protected:
    TempFolder folder;
    SpecialReading special;
    MessageLog log;
    void SetUp() override { special.SetBookFolder(folder.Path()); }

    void Number(Image& page) { ASSERT_TRUE(special.AppendFingerprint(page.View(), log)); }

    // Writes the map of `page` with the given marks through the authoring steps.
    void Author(const Image& page, const std::set<std::size_t>& red,
                const std::set<std::size_t>& blue)
    {
        Image marked = page;
        for (std::size_t i : red)
            marked.pixels[i] = kMarkRed;
        for (std::size_t i : blue)
            marked.pixels[i] = kMarkBlue;
        special.SetCaptureSelector(1);
        special.Capture(page.View());
        special.SetCaptureSelector(2);
        special.Capture(marked.View());
        ASSERT_TRUE(special.ExtractStep3(page.width, page.height, log));
        EXPECT_EQ(log.Texts().back(), kMapSaved);
    }
};

TEST_F(Book, PagesAreNumberedInOrderAndTheFirstRecordWins)
{
    Image a = Page(kSide, kSide, 1), b = Page(kSide, kSide, 2), c = Page(kSide, kSide, 3),
          unknown = Page(kSide, kSide, 4);
    Number(a);
    Number(b);
    Number(a); // numbered twice: the first record keeps winning
    Number(c);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(special.IdentifyPage(a.View(), log), 0);
    EXPECT_EQ(special.IdentifyPage(b.View(), log), 1);
    EXPECT_EQ(special.IdentifyPage(c.View(), log), 3);
    EXPECT_EQ(special.IdentifyPage(unknown.View(), log), kPageNotRecognised);
    // Another base point samples other pixels.
    special.SetBasePoint(100);
    EXPECT_EQ(special.IdentifyPage(b.View(), log), kPageNotRecognised);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Book, EmptyAndOverLongFingerprintFiles)
{
    Image page = Page(kSide, kSide, 1);
    test::WriteText(folder / "data.dat", "");
    EXPECT_EQ(special.IdentifyPage(page.View(), log), kPageNotRecognised);
    // 100 other records first: the page's own record is the 101st and takes no part.
    std::string text;
    for (std::uint32_t r = 0; r < 100; ++r)
        for (std::uint32_t k = 0; k < 16; ++k)
            text += std::to_string(r * 16 + k + 1) + " ";
    test::WriteText(folder / "data.dat", text);
    Number(page);
    EXPECT_EQ(special.IdentifyPage(page.View(), log), kPageNotRecognised);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Book, BasePointAtTheEndOfThePicture)
{
    // 30 × 10 pixels: the last sample of base point 149 is the last pixel.
    Image page = Page(30, 10, 1);
    special.SetBasePoint(149);
    Number(page);
    EXPECT_EQ(special.IdentifyPage(page.View(), log), 0);
    special.SetBasePoint(150);
    EXPECT_EQ(special.IdentifyPage(page.View(), log), kPageNotRecognised);
    const std::string before = test::ReadText(folder / "data.dat");
    EXPECT_FALSE(special.AppendFingerprint(page.View(), log));
    EXPECT_EQ(log.Texts(), Texts{kSamplesOutsidePicture});
    EXPECT_EQ(test::ReadText(folder / "data.dat"), before);
    // The default base point on a small picture writes no file at all.
    TempFolder other;
    special.SetBookFolder(other.Path());
    special.SetBasePoint(kDefaultBasePoint);
    EXPECT_FALSE(special.AppendFingerprint(page.View(), log));
    EXPECT_TRUE(other.Files().empty());
}

TEST_F(Book, MissingFingerprintFileReadsAsPageZero)
{
    Image page = Page(kSide, kSide, 1);
    EXPECT_EQ(special.IdentifyPage(page.View(), log), 0);
    EXPECT_EQ(log.Texts(), Texts{kFingerprintReadError});
    log.Clear();
    // First frame: both identifications speak, then page 0 has no map; later frames once.
    special.OperColor2(1, page.View(), log);
    EXPECT_EQ(log.Texts(), (Texts{kFingerprintReadError, kFingerprintReadError, kMapMissing}));
    log.Clear();
    special.OperColor2(1, page.View(), log);
    special.OperColor2(2, page.View(), log);
    EXPECT_EQ(log.Texts(), (Texts{kFingerprintReadError, kFingerprintReadError}));
    // No book folder: nothing is looked for in the working directory.
    SpecialReading loose;
    EXPECT_EQ(loose.IdentifyPage(page.View(), log), 0);
    EXPECT_TRUE(loose.FingerprintPath().empty());
}

TEST_F(Book, LevelZeroReadsAndChangesNothing)
{
    Image page = Page(kSide, kSide, 1);
    page.pixels[5] |= 0xFF000000u;
    const Image before = page;
    special.OperColor2(0, page.View(), log);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(page.pixels, before.pixels);
    EXPECT_EQ(special.PicNumber(), -1);
}

// A map authored from marks recolours exactly the marked pixels, but for the
// walk's documented exceptions: each flag code is consumed at the pixel after
// the previous match (pixel 0 for the first one) instead of at the first
// pixel of its run.
TEST_F(Book, AuthoredMapRecoloursTheMarkedPixels)
{
    Image page = Page(kSide, kSide, 1);
    Number(page);
    const std::set<std::size_t> red = {500, 501, 502, 509}, blue = {700, 703, 89999};
    Author(page, red, blue);
    EXPECT_EQ(special.MapCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "map1.dat"));

    Image shown = page;
    log.Clear();
    special.OperColor2(3, shown.View(), log);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(special.MapLoaded());
    EXPECT_EQ(special.Map(),
              (std::vector<std::uint32_t>{1, 501, 502, 509, 2, 703, 89999, 0, 0, 0}));
    const std::set<std::size_t> changedRed = {0, 501, 502, 509}, changedBlue = {510, 703, 89999};
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        const bool changed = shown.pixels[i] != page.pixels[i];
        EXPECT_EQ(changed, changedRed.count(i) + changedBlue.count(i) > 0) << i;
    }
    EXPECT_GT(RedOf(shown.pixels[501]), RedOf(page.pixels[501]));
    EXPECT_GT(BlueOf(shown.pixels[703]), BlueOf(page.pixels[703]));
}

TEST_F(Book, PageChangesLoadMapsAndSpeakInOrder)
{
    Image a = Page(kSide, kSide, 1), unknown = Page(kSide, kSide, 2);
    Number(a);
    Author(a, {1000, 1001}, {});
    ProbeSink probe(special);

    Image shown = a;
    special.OperColor2(1, shown.View(), probe);
    EXPECT_EQ(special.PicNumber(), 0);
    EXPECT_TRUE(probe.Entries().empty());

    // An unrecognised page: the number is stored before the message, the help
    // page follows it, and later frames of it are silent and unrecoloured
    // although the last load succeeded; the walk still clears the top byte.
    shown = unknown;
    shown.pixels[7] |= 0xFF000000u;
    special.OperColor2(1, shown.View(), probe);
    EXPECT_EQ(probe.Entries(),
              (std::vector<Entry>{{Entry::Kind::Message, kPageNotRecognisedMessage, -1},
                                  {Entry::Kind::WebPage, {}, 0}}));
    EXPECT_EQ(probe.picNumbers, std::vector<int>{kPageNotRecognised});
    EXPECT_TRUE(special.MapLoaded());
    EXPECT_EQ(shown.pixels[7], unknown.pixels[7]);
    probe.Clear();
    shown = unknown;
    special.OperColor2(1, shown.View(), probe);
    EXPECT_TRUE(probe.Entries().empty());
    EXPECT_EQ(shown.pixels, unknown.pixels);

    // Back to page 0: its map is read again, so a map removed meanwhile is missed, once.
    std::filesystem::remove(folder / "map1.dat");
    shown = a;
    special.OperColor2(1, shown.View(), probe);
    EXPECT_EQ(probe.Texts(), Texts{kMapMissing});
    EXPECT_EQ(probe.picNumbers.back(), 0);
    EXPECT_FALSE(special.MapLoaded());
    EXPECT_EQ(shown.pixels, a.pixels);
    probe.Clear();
    special.OperColor2(4, shown.View(), probe);
    EXPECT_TRUE(probe.Entries().empty());
}

TEST_F(Book, RenamedAndTruncatedMapsAreRefused)
{
    Image a = Page(kSide, kSide, 1), b = Page(kSide, kSide, 2);
    Number(a);
    Number(b);
    Author(a, {1000}, {}); // map1.dat, trailer 0
    std::filesystem::rename(folder / "map1.dat", folder / "map2.dat");
    special.OperColor2(1, b.View(), log);
    EXPECT_EQ(log.Texts().back(), kMapDamaged);
    EXPECT_FALSE(special.MapLoaded());

    std::filesystem::rename(folder / "map2.dat", folder / "map1.dat");
    std::filesystem::resize_file(folder / "map1.dat", 12);
    log.Clear();
    special.OperColor2(1, a.View(), log);
    EXPECT_EQ(log.Texts(), Texts{kMapDamaged});
}

TEST_F(Book, MapsLargerThanThePictureCouldNeedAreRefused)
{
    // A map of 16 entries for a picture of 151 pixels is fine, of 200 entries is not.
    Image small = Page(151, 1, 1);
    special.SetBasePoint(0);
    Number(small);
    std::vector<std::uint32_t> big(200, 1);
    big.back() = 0;
    ASSERT_TRUE(WriteFileReplacing(folder / "map1.dat", EncipherMap(big, kDefaultMapKey)));
    special.OperColor2(1, small.View(), log);
    EXPECT_EQ(log.Texts(), Texts{kMapDamaged});
    EXPECT_TRUE(special.Map().empty());
}

TEST_F(Book, StepThreeCounterAndFailures)
{
    Image page = Page(20, 10, 1);
    // No captures yet: refused, nothing written, the counter stays.
    EXPECT_FALSE(special.ExtractStep3(20, 10, log));
    EXPECT_EQ(log.Texts(), Texts{kCaptureSizeMismatch});
    EXPECT_EQ(special.MapCount(), 0);

    special.SetCaptureSelector(1);
    special.Capture(page.View());
    special.SetCaptureSelector(2);
    special.Capture(page.View());
    // Captured at another size than the picture painted last.
    log.Clear();
    EXPECT_FALSE(special.ExtractStep3(10, 20, log));
    EXPECT_FALSE(special.ExtractStep3(21, 10, log));
    EXPECT_EQ(log.Texts(), (Texts{kCaptureSizeMismatch, kCaptureSizeMismatch}));
    EXPECT_TRUE(folder.Files().empty());

    // The hundredth map, then the counter wraps to map1.dat.
    special.SetMapCount(99);
    log.Clear();
    EXPECT_TRUE(special.ExtractStep3(20, 10, log));
    EXPECT_EQ(special.MapCount(), 0);
    EXPECT_TRUE(special.ExtractStep3(20, 10, log));
    EXPECT_EQ(log.Texts(), (Texts{kMapSaved, kMapSaved}));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"map1.dat", "map100.dat"}));
    std::vector<std::uint32_t> map;
    EXPECT_TRUE(ReadMapFile(folder / "map100.dat", 99, kDefaultMapKey, 300, map, log));
    EXPECT_EQ(map, (std::vector<std::uint32_t>{99, 99, 99, 99}));

    // Writing again keeps the earlier map as a backup.
    special.SetMapCount(0);
    EXPECT_TRUE(special.ExtractStep3(20, 10, log));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"map1.dat", "map1.dat.bak", "map100.dat"}));

    // Another book folder starts afresh: the captures of this one are gone.
    special.SetBookFolder(folder / "gone");
    EXPECT_EQ(special.MapCount(), 0);
    log.Clear();
    EXPECT_FALSE(special.ExtractStep3(20, 10, log));
    EXPECT_EQ(log.Texts(), Texts{kCaptureSizeMismatch});
    // A book folder that is gone: the folder message, nothing written, and the
    // map number is not used up.
    special.SetCaptureSelector(1);
    special.Capture(page.View());
    special.SetCaptureSelector(2);
    special.Capture(page.View());
    special.SetMapCount(5);
    log.Clear();
    EXPECT_FALSE(special.ExtractStep3(20, 10, log));
    EXPECT_EQ(log.Texts(), Texts{kMapFolderMissing});
    EXPECT_EQ(special.MapCount(), 5);
}

} // namespace

namespace {

// Writes `number` records of pages that are none of the test's pages, then
// the given pages, as data.dat of `folder`.
void NumberPages(const std::filesystem::path& folder, const std::vector<const Image*>& pages,
                 int others = 0)
{
    std::string text;
    for (int r = 0; r < others; ++r) {
        Fingerprint f{};
        for (std::size_t k = 0; k < f.size(); ++k)
            f[k] = 0xF0000000u + std::uint32_t(r * 16) + std::uint32_t(k);
        text += FormatRecord(f);
    }
    for (const Image* page : pages)
        text += FormatRecord(*SampleFingerprint(page->View(), kDefaultBasePoint));
    test::WriteText(folder / "data.dat", text);
}

Image Marked(const Image& page, std::size_t from, std::size_t count)
{
    Image marked = page;
    for (std::size_t i = from; i < from + count; ++i)
        marked.pixels[i] = kMarkRed;
    return marked;
}

bool StepThree(SpecialReading& special, const Image& page, const Image& marked, MessageLog& log,
               std::filesystem::path* written = nullptr)
{
    special.SetCaptureSelector(1);
    special.Capture(page.View());
    special.SetCaptureSelector(2);
    special.Capture(marked.View());
    return special.ExtractStep3(page.width, page.height, log, written);
}

// Pixels changed by reading `page` at level 2.
std::vector<std::size_t> Changed(SpecialReading& special, const Image& page, MessageLog& log)
{
    Image shown = page;
    special.OperColor2(2, shown.View(), log);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < page.pixels.size(); ++i)
        if (shown.pixels[i] != page.pixels[i])
            changed.push_back(i);
    return changed;
}

// Everything special-format reading keeps belongs to one book folder: a page
// of another folder is never read with the map of the last one.
TEST(BookFolder, AnotherFolderStartsAfresh)
{
    const Image a = Page(kSide, kSide, 1), b = Page(kSide, kSide, 2);
    struct Case {
        const char* name;
        bool data;   // the other folder has a data.dat
        bool number; // ... in which b is record 0
        bool map;    // ... and its own map1.dat for b
        Texts said;
        bool recoloured;
    };
    const Case cases[] = {
        {"no data.dat",
         false,
         false,
         false,
         {kFingerprintReadError, kFingerprintReadError, kMapMissing},
         false},
        {"page not in data.dat", true, false, false, {kPageNotRecognisedMessage}, false},
        {"same page number, no map", true, true, false, {kMapMissing}, false},
        {"its own map", true, true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder first, second;
        SpecialReading special;
        MessageLog log;
        special.SetBookFolder(first.Path());
        NumberPages(first.Path(), {&a});
        ASSERT_TRUE(StepThree(special, a, Marked(a, 1000, 50), log));
        log.Clear();
        ASSERT_FALSE(Changed(special, a, log).empty());
        EXPECT_EQ(special.PicNumber(), 0);
        EXPECT_TRUE(log.Texts().empty());

        if (c.data)
            NumberPages(second.Path(),
                        c.number ? std::vector<const Image*>{&b} : std::vector<const Image*>{});
        special.SetBookFolder(second.Path());
        EXPECT_EQ(special.PicNumber(), -1);
        EXPECT_FALSE(special.MapLoaded());
        if (c.map) {
            ASSERT_TRUE(StepThree(special, b, Marked(b, 3000, 20), log));
            log.Clear();
        }
        const auto changed = Changed(special, b, log);
        EXPECT_EQ(log.Texts(), c.said);
        EXPECT_EQ(!changed.empty(), c.recoloured);
        // Never the first book's figure.
        for (std::size_t i : changed)
            EXPECT_TRUE(i == 0 || (i >= 3000 && i < 3020)) << i;

        // Back in the first book, its map is read again and applies.
        special.SetBookFolder(first.Path());
        log.Clear();
        EXPECT_FALSE(Changed(special, a, log).empty());
        EXPECT_TRUE(log.Texts().empty());
        // The same folder again keeps what it has: nothing is read anew.
        std::filesystem::remove(first / "map1.dat");
        special.SetBookFolder(first.Path());
        EXPECT_FALSE(Changed(special, a, log).empty());
        EXPECT_TRUE(log.Texts().empty());
    }
}

// Step 3 writes the map of the page step 1 showed, whatever was written since
// the start: record K of data.dat gives map<K+1>.dat. Only a page that no
// record matches takes the counter.
TEST(StepThree, WritesTheMapOfThePageStepOneShowed)
{
    const Image p1 = Page(kSide, kSide, 1), p2 = Page(kSide, kSide, 2), p3 = Page(kSide, kSide, 3);
    const Image small = Page(20, 10, 4);
    struct Case {
        const char* name;
        std::vector<const Image*> numbered;
        int others; // records of other pages before them
        int counter;
        const Image* page;
        const char* written;
        int counterAfter;
    };
    const Case cases[] = {
        {"page 2 after a restart", {&p1, &p2}, 0, 0, &p2, "map2.dat", 2},
        {"page 1 after page 2", {&p1, &p2}, 0, 2, &p1, "map1.dat", 1},
        {"record 99", {&p1}, 99, 0, &p1, "map100.dat", 0},
        {"101st record takes no part", {&p1}, 100, 4, &p1, "map5.dat", 5},
        {"page not numbered", {&p1, &p2}, 0, 3, &p3, "map4.dat", 4},
        {"no data.dat", {}, -1, 3, &p1, "map4.dat", 4},
        {"samples outside the picture", {&p1}, 0, 6, &small, "map7.dat", 7},
        {"counter out of range", {}, 0, 250, &p3, "map1.dat", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        if (c.others >= 0)
            NumberPages(book.Path(), c.numbered, c.others);
        // Another page's map is already there and must stay untouched.
        test::WriteText(book / "map1.dat", "page 1's map");
        SpecialReading special;
        special.SetBookFolder(book.Path());
        special.SetMapCount(c.counter);
        MessageLog log;
        const Image marked = Marked(*c.page, 100, 10);
        std::filesystem::path written;
        ASSERT_TRUE(StepThree(special, *c.page, marked, log, &written));
        EXPECT_EQ(log.Texts(), Texts{kMapSaved}); // identified without a word
        EXPECT_EQ(written, book / c.written);
        EXPECT_EQ(special.MapCount(), c.counterAfter);
        const int number = std::stoi(std::string(c.written).substr(3)) - 1;
        const auto bytes = EncipherMap(
            BuildMapList(c.page->View(), marked.View(), std::uint32_t(number)), kDefaultMapKey);
        EXPECT_EQ(test::ReadText(written), std::string(bytes.begin(), bytes.end()));
        if (written != book / "map1.dat")
            EXPECT_EQ(test::ReadText(book / "map1.dat"), "page 1's map");
    }
}

} // namespace
