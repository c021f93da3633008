#include "special/fingerprints.h"
#include "testbook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <string>

#include <sys/stat.h>

namespace {

using namespace vantrel;
using namespace vantrel::special;
using vantrel::test::TempFolder;

Fingerprint Record(std::uint32_t first)
{
    Fingerprint f{};
    std::iota(f.begin(), f.end(), first);
    return f;
}

std::string Records(int count, std::uint32_t first = 0x100)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += FormatRecord(Record(first + std::uint32_t(i) * 16));
    return text;
}

TEST(Fingerprints, RecordIsSixteenLowerCaseValuesEachFollowedByOneSpace)
{
    Fingerprint f{};
    f[0] = 0x00FF8040u;
    f[15] = 0x00ABCDEFu;
    EXPECT_EQ(FormatRecord(f), "ff8040 0 0 0 0 0 0 0 0 0 0 0 0 0 0 abcdef ");
}

TEST(Fingerprints, ParsingTable)
{
    std::string upperWithBreaks = Records(2);
    for (char& c : upperWithBreaks)
        c = c == ' ' ? '\n' : char(std::toupper(static_cast<unsigned char>(c)));
    std::string tabs = Records(1);
    for (char& c : tabs)
        if (c == ' ')
            c = '\t';
    const std::string one = Records(1);
    struct Case {
        const char* name;
        std::string text;
        std::size_t records;
        std::size_t values;
        bool bad;
    };
    const Case cases[] = {
        {"empty", "", 0, 0, false},
        {"only white space", " \r\n\t ", 0, 0, false},
        {"one record as written", one, 1, 16, false},
        {"trailing space adds no record", one + "   ", 1, 16, false},
        {"no trailing space", one.substr(0, one.size() - 1), 1, 16, false},
        {"upper case and line breaks", upperWithBreaks, 2, 32, false},
        {"tabs", tabs, 1, 16, false},
        {"leading zeros", "000000ff " + Records(1).substr(4), 1, 16, false},
        {"record cut short", Records(2) + "1 2 3 ", 2, 35, false},
        {"over-long file keeps a hundred", Records(120), 100, 1920, false},
        {"not hexadecimal ends the reading", one + "12 zz 34 ", 1, 17, true},
        {"over 32 bits keeps the low 32", one + "123456789 ", 1, 17, false},
        {"signs and 0x prefixes", "-1 +ff 0xff 0XFF -0x10 " + one, 1, 21, false},
        {"a lone sign is no value", one + "- 1 ", 1, 16, true},
        {"a lone 0x is no value", one + "0x 1 ", 1, 16, true},
        {"0x then no digit is no value", one + "0xg ", 1, 16, true},
    };
    for (const Case& c : cases) {
        const FingerprintTable t = ParseFingerprints(c.text);
        EXPECT_EQ(t.records.size(), c.records) << c.name;
        EXPECT_EQ(t.valueCount, c.values) << c.name;
        EXPECT_EQ(t.stoppedAtBadValue, c.bad) << c.name;
    }
    EXPECT_EQ(ParseFingerprints(upperWithBreaks).records, ParseFingerprints(Records(2)).records);
    EXPECT_EQ(ParseFingerprints("000000ff " + Records(1).substr(4)).records[0][0], 0xFFu);

    // The values "%x" gives to what a hand edit may hold.
    const FingerprintTable odd =
        ParseFingerprints("-1 +ff 0xff 0XFF -0x10 123456789 1fffffffff 0x0 " + Records(1));
    ASSERT_EQ(odd.records.size(), 1u);
    EXPECT_EQ(odd.records[0][0], 0xFFFFFFFFu);
    EXPECT_EQ(odd.records[0][1], 0xFFu);
    EXPECT_EQ(odd.records[0][2], 0xFFu);
    EXPECT_EQ(odd.records[0][3], 0xFFu);
    EXPECT_EQ(odd.records[0][4], 0xFFFFFFF0u);
    EXPECT_EQ(odd.records[0][5], 0x23456789u);
    EXPECT_EQ(odd.records[0][6], 0xFFFFFFFFu);
    EXPECT_EQ(odd.records[0][7], 0u);
    EXPECT_EQ(odd.records[0][8], 0x100u);
}

TEST(Fingerprints, MatchingIsExactAndTheFirstRecordWins)
{
    const FingerprintTable table = ParseFingerprints(Records(3) + FormatRecord(Record(0x100)));
    EXPECT_EQ(MatchFingerprint(table, Record(0x100)), 0); // a duplicate of record 0 never wins
    EXPECT_EQ(MatchFingerprint(table, Record(0x120)), 2);
    Fingerprint fifteen = Record(0x110);
    fifteen[15] ^= 1;
    EXPECT_EQ(MatchFingerprint(table, fifteen), kPageNotRecognised);
    EXPECT_EQ(MatchFingerprint(ParseFingerprints(""), Record(0)), kPageNotRecognised);
    // A cut record holds zeros where values are missing, yet never matches them.
    EXPECT_EQ(MatchFingerprint(ParseFingerprints("0 0 0 "), Fingerprint{}), kPageNotRecognised);
    // Records beyond the hundredth take no part.
    EXPECT_EQ(MatchFingerprint(ParseFingerprints(Records(120)), Record(0x100 + 100 * 16)),
              kPageNotRecognised);
}

TEST(Fingerprints, SamplesNeverLieOutsideThePicture)
{
    std::vector<std::uint32_t> pixels(300);
    std::iota(pixels.begin(), pixels.end(), 0u);
    struct Case {
        int basePoint;
        bool inside;
    };
    // The last sample is basePoint + 150; it must be below the pixel count.
    for (const Case c : {Case{0, true}, Case{149, true}, Case{150, false}, Case{400, false},
                         Case{-1, false}, Case{100, true}}) {
        const auto f = SampleFingerprint({pixels.data(), 30, 10}, c.basePoint);
        ASSERT_EQ(f.has_value(), c.inside) << c.basePoint;
        if (f) {
            EXPECT_EQ((*f)[0], std::uint32_t(c.basePoint));
            EXPECT_EQ((*f)[15], std::uint32_t(c.basePoint + 150));
        }
    }
    EXPECT_FALSE(SampleFingerprint({}, 0).has_value());
}

TEST(FingerprintFile, AppendsWholeRecordsAndSeesEveryChange)
{
    TempFolder book;
    FingerprintFile file;
    MessageLog log;
    EXPECT_EQ(file.Read(book.Path()), nullptr);
    ASSERT_TRUE(file.Append(book.Path(), Record(1), log));
    ASSERT_TRUE(file.Append(book.Path(), Record(2), log));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(test::ReadText(book / "data.dat"), FormatRecord(Record(1)) + FormatRecord(Record(2)));
    const FingerprintTable* t = file.Read(book.Path());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->records.size(), 2u);

    // Rewritten with the same length: the next reading sees the new content.
    test::WriteText(book / "data.dat", FormatRecord(Record(2)) + FormatRecord(Record(1)));
    t = file.Read(book.Path());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(MatchFingerprint(*t, Record(1)), 1);
    // Rewrites in quick succession, faster than file times tick.
    for (std::uint32_t i = 0x10; i < 0x30; ++i) {
        test::WriteText(book / "data.dat", FormatRecord(Record(i)));
        t = file.Read(book.Path());
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(MatchFingerprint(*t, Record(i)), 0) << i;
    }
    std::filesystem::remove(book / "data.dat");
    EXPECT_EQ(file.Read(book.Path()), nullptr);
}

TEST(FingerprintFile, FailuresWriteNothingAndSayWhy)
{
    TempFolder book;
    FingerprintFile file;
    MessageLog log;
    // No folder names no file: nothing lands in the working directory.
    EXPECT_FALSE(file.Append({}, Record(1), log));
    EXPECT_EQ(file.Read({}), nullptr);
    EXPECT_FALSE(file.Append(book / "no-such-folder", Record(1), log));
    std::filesystem::create_directory(book / "data.dat"); // a folder where the file should be
    EXPECT_FALSE(file.Append(book.Path(), Record(1), log));
    EXPECT_EQ(file.Read(book.Path()), nullptr);
    // A FIFO neither blocks the reading nor takes a record.
    std::filesystem::remove(book / "data.dat");
    ASSERT_EQ(::mkfifo((book / "data.dat").c_str(), 0600), 0);
    EXPECT_EQ(file.Read(book.Path()), nullptr);
    EXPECT_FALSE(file.Append(book.Path(), Record(1), log));
    // A missing folder is what the message says; a folder in the file's place
    // gets the reason below it.
    const std::string open = kFingerprintOpenError;
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{open, open, open + "\n同名的是一个文件夹", open}));
}

} // namespace
