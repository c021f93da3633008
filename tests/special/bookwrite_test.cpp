// Writing into a book folder: data.dat that does not end in white space,
// links planted in the folder, temporaries left by killed writers, syncing,
// and a full or read-only disk, through stand-ins for the system calls.
#include "special/fingerprints.h"
#include "special/mapfile.h"
#include "special/specialreading.h"
#include "testbook.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace vantrel;
using namespace vantrel::special;
using vantrel::test::Page;
using vantrel::test::TempFolder;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

Fingerprint Record(std::uint32_t first)
{
    Fingerprint f{};
    for (std::uint32_t i = 0; i < f.size(); ++i)
        f[i] = first + i;
    return f;
}

// The real calls, with one of them replaced.
FileOps Failing(const char* call, int error)
{
    FileOps ops = SystemFileOps();
    const std::string which = call;
    if (which == "open")
        ops.openFile = [error](const char*, int, mode_t) {
            errno = error;
            return -1;
        };
    else if (which == "write")
        ops.writeSome = [error](int, const void*, std::size_t) -> ssize_t {
            errno = error;
            return -1;
        };
    else if (which == "write nothing")
        ops.writeSome = [](int, const void*, std::size_t) -> ssize_t { return 0; };
    else if (which == "fsync")
        ops.syncFile = [error](int) {
            errno = error;
            return -1;
        };
    return ops;
}

// A process id that is certainly not running: a child that has been reaped.
pid_t DeadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(Numbering, RecordNeverJoinsTheLastValue)
{
    const std::string r1 = FormatRecord(Record(0x100));
    const std::string r1Bare = r1.substr(0, r1.size() - 1); // an editor stripped the space
    const std::string r2 = FormatRecord(Record(0x200));
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"new file", "", r2},
        {"ends in a space, as written", r1, r1 + r2},
        {"final space stripped", r1Bare, r1Bare + " " + r2},
        {"ends in a line break", r1Bare + "\n", r1Bare + "\n" + r2},
        {"ends in CR LF", r1Bare + "\r\n", r1Bare + "\r\n" + r2},
        {"ends in a tab", r1Bare + "\t", r1Bare + "\t" + r2},
    };
    for (const Case& c : cases) {
        TempFolder book;
        if (!c.before.empty())
            test::WriteText(book / "data.dat", c.before);
        FingerprintFile file;
        MessageLog log;
        ASSERT_TRUE(file.Append(book.Path(), Record(0x200), log)) << c.name;
        EXPECT_TRUE(log.Entries().empty()) << c.name;
        EXPECT_EQ(test::ReadText(book / "data.dat"), c.after) << c.name;
        // Every record keeps its page: the new one is the last.
        const FingerprintTable* table = file.Read(book.Path());
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->stoppedAtBadValue) << c.name;
        EXPECT_EQ(table->valueCount % kSampleCount, 0u) << c.name;
        EXPECT_EQ(MatchFingerprint(*table, Record(0x200)), int(table->records.size()) - 1)
            << c.name;
    }
}

TEST(Links, NothingIsWrittenThroughALink)
{
    const std::vector<std::uint8_t> first(16, 0xAA), second(24, 0xBB);
    const std::string victimText = "a file of the user's, outside the book";
    struct Case {
        const char* name;
        std::function<void(const TempFolder& book, const fs::path& victim)> plant;
        std::function<void(const TempFolder& book, const fs::path& victim)> check;
    };
    // Where the file system has no hard links, the backup is a copy made
    // without following a link.
    FileOps noLinks = SystemFileOps();
    noLinks.linkFile = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    const Case cases[] = {
        {"data.dat is a link",
         [](const TempFolder& book, const fs::path& victim) {
             fs::create_symlink(victim, book / "data.dat");
         },
         [](const TempFolder& book, const fs::path&) {
             FingerprintFile file;
             MessageLog log;
             EXPECT_FALSE(file.Append(book.Path(), Record(1), log));
             EXPECT_EQ(log.Texts(),
                       Texts{std::string(kFingerprintOpenError) + "\n" + kFingerprintIsLink});
             EXPECT_TRUE(fs::is_symlink(book / "data.dat"));
         }},
        {"a link at the backup's name",
         [&](const TempFolder& book, const fs::path& victim) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", first));
             fs::create_symlink(victim, book / "map1.dat.bak");
         },
         [&](const TempFolder& book, const fs::path&) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", second));
             EXPECT_FALSE(fs::is_symlink(book / "map1.dat.bak"));
             EXPECT_EQ(test::ReadText(book / "map1.dat.bak"), std::string(16, '\xAA'));
             EXPECT_EQ(test::ReadText(book / "map1.dat"), std::string(24, '\xBB'));
         }},
        {"links at the temporary names an earlier version would use",
         [&](const TempFolder& book, const fs::path& victim) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", first));
             const std::string pid = std::to_string(::getpid());
             for (int n = 0; n < 4; ++n) {
                 const std::string stem = "map1.dat.tmp" + pid + "-" + std::to_string(n);
                 fs::create_symlink(victim, book / stem);
                 fs::create_symlink(victim, book / (stem + ".bak"));
             }
         },
         [&](const TempFolder& book, const fs::path&) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", second));
             EXPECT_EQ(test::ReadText(book / "map1.dat.bak"), std::string(16, '\xAA'));
         }},
        {"the map itself is a link",
         [](const TempFolder& book, const fs::path& victim) {
             fs::create_symlink(victim, book / "map1.dat");
         },
         [&](const TempFolder& book, const fs::path& victim) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", second));
             EXPECT_FALSE(fs::is_symlink(book / "map1.dat"));
             EXPECT_EQ(test::ReadText(book / "map1.dat"), std::string(24, '\xBB'));
             // The link is kept as the backup, still a link.
             EXPECT_EQ(fs::read_symlink(book / "map1.dat.bak"), victim);
         }},
        {"no hard links: the backup is a copy",
         [&](const TempFolder& book, const fs::path&) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", first, nullptr, noLinks));
         },
         [&](const TempFolder& book, const fs::path&) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", second, nullptr, noLinks));
             EXPECT_EQ(test::ReadText(book / "map1.dat.bak"), std::string(16, '\xAA'));
             EXPECT_EQ(book.Files(), (Texts{"map1.dat", "map1.dat.bak"}));
         }},
        {"no hard links, the map is a link: no copy through it",
         [](const TempFolder& book, const fs::path& victim) {
             fs::create_symlink(victim, book / "map1.dat");
         },
         [&](const TempFolder& book, const fs::path&) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", second, nullptr, noLinks));
             EXPECT_EQ(test::ReadText(book / "map1.dat"), std::string(24, '\xBB'));
             EXPECT_EQ(book.Files(), Texts{"map1.dat"});
         }},
        {"no hard links, a link at the backup's name",
         [&](const TempFolder& book, const fs::path& victim) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", first, nullptr, noLinks));
             fs::create_symlink(victim, book / "map1.dat.bak");
         },
         [&](const TempFolder& book, const fs::path&) {
             ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", second, nullptr, noLinks));
             EXPECT_FALSE(fs::is_symlink(book / "map1.dat.bak"));
             EXPECT_EQ(test::ReadText(book / "map1.dat.bak"), std::string(16, '\xAA'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book, elsewhere;
        const fs::path victim = elsewhere / "victim.txt";
        test::WriteText(victim, victimText);
        c.plant(book, victim);
        c.check(book, victim);
        EXPECT_EQ(test::ReadText(victim), victimText);
        EXPECT_EQ(elsewhere.Files(), Texts{"victim.txt"});
    }
}

TEST(Temporaries, NamedUnpredictablyCreatedExclusivelyAndSynced)
{
    TempFolder book;
    struct Opened {
        std::string name;
        int flags;
    };
    std::vector<Opened> opened;
    std::vector<std::string> synced; // "file" or "folder", in order
    FileOps ops = SystemFileOps();
    ops.openFile = [&](const char* path, int flags, mode_t mode) {
        opened.push_back({fs::path(path).filename().string(), flags});
        return SystemFileOps().openFile(path, flags, mode);
    };
    ops.syncFile = [&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        synced.push_back(S_ISDIR(st.st_mode) ? "folder" : "file");
        return ::fsync(fd);
    };
    ASSERT_TRUE(
        WriteFileReplacing(book / "map1.dat", std::vector<std::uint8_t>(8, 1), nullptr, ops));
    ASSERT_TRUE(
        WriteFileReplacing(book / "map1.dat", std::vector<std::uint8_t>(8, 2), nullptr, ops));
    EXPECT_EQ(book.Files(), (Texts{"map1.dat", "map1.dat.bak"}));
    ASSERT_EQ(opened.size(), 2u);
    const std::regex name("map1\\.dat\\.tmp" + std::to_string(::getpid()) + "-[0-9a-f]{16}");
    for (const Opened& o : opened) {
        EXPECT_TRUE(std::regex_match(o.name, name)) << o.name;
        EXPECT_EQ(o.flags & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW);
        EXPECT_EQ(StaleTemporaryOwner(o.name), long(::getpid()));
    }
    EXPECT_NE(opened[0].name, opened[1].name);
    // The file before the rename, the folder after it.
    EXPECT_EQ(synced, (Texts{"file", "folder", "file", "folder"}));
}

TEST(Temporaries, StaleOnesOfDeadWritersGoWhenAMapIsWritten)
{
    struct Name {
        const char* name;
        long owner;
    };
    const Name names[] = {
        {"map1.dat.tmp1234-0", 1234},
        {"map12.dat.tmp99-00ff00ff00ff00ff", 99},
        {"map1.dat.tmp1234-abc.bak", 1234},
        {"map1.dat.tmp1234-", 0},
        {"map1.dat.tmp-12", 0},
        {"map1.dat.tmp1234-0.old", 0},
        {"map1.dat.tmp1234-0ABC", 0},
        {"mapx.dat.tmp1234-0", 0},
        {"data.dat.tmp1234-0", 0},
        {"map1.dat", 0},
        {"map1.dat.bak", 0},
        {"map1.dat.tmp0-1", 0},
    };
    for (const Name& n : names)
        EXPECT_EQ(StaleTemporaryOwner(n.name), n.owner) << n.name;

    TempFolder book, elsewhere;
    const std::string dead = std::to_string(DeadPid());
    const std::string live = std::to_string(::getppid());
    for (const std::string& file :
         {"map1.dat.tmp" + dead + "-0", "map3.dat.tmp" + dead + "-0123456789abcdef",
          "map1.dat.tmp" + dead + "-0123456789abcdef.bak", "map2.dat.tmp" + live + "-0",
          "notes.tmp" + dead + "-0", std::string("map2.dat")})
        test::WriteText(book / file, "x");
    test::WriteText(elsewhere / "victim", "x");
    fs::create_symlink(elsewhere / "victim", book / ("map4.dat.tmp" + dead + "-1"));
    fs::create_directory(book / ("map5.dat.tmp" + dead + "-1"));

    ASSERT_TRUE(WriteFileReplacing(book / "map1.dat", std::vector<std::uint8_t>(8)));
    // Only regular files of writers that are gone: a running writer's file,
    // other names, links and folders stay.
    EXPECT_EQ(book.Files(), (Texts{"map1.dat", "map2.dat", "map2.dat.tmp" + live + "-0",
                                   "map4.dat.tmp" + dead + "-1", "map5.dat.tmp" + dead + "-1",
                                   "notes.tmp" + dead + "-0"}));
    EXPECT_TRUE(fs::exists(elsewhere / "victim"));
}

// A full disk or a read-only folder: step 3 keeps the folder message and says
// why below it; nothing is left behind and no map number is used up.
TEST(FullOrReadOnly, StepThreeAndNumberingSayTheSystemsReason)
{
    const std::string folderText = kMapFolderMissing;
    const std::string writeText = kFingerprintWriteError;
    const std::string openText = kFingerprintOpenError;
    struct Case {
        const char* name;
        const char* call;
        int error;
        std::string step3;     // what step 3 says
        std::string numbering; // what numbering says
    };
    const Case cases[] = {
        {"disk full on write", "write", ENOSPC, folderText + "\n磁盘已满",
         writeText + "\n磁盘已满"},
        {"write takes nothing", "write nothing", 0, folderText + "\n磁盘已满",
         writeText + "\n磁盘已满"},
        {"quota", "write", EDQUOT, folderText + "\n磁盘配额已用完", writeText + "\n磁盘配额已用完"},
        {"no permission", "open", EACCES, folderText + "\n没有写入权限",
         openText + "\n没有写入权限"},
        {"read-only disk", "open", EROFS, folderText + "\n磁盘是只读的",
         openText + "\n磁盘是只读的"},
        {"sync fails", "fsync", EIO, folderText + "\n磁盘读写出错", ""},
        {"folder missing", "open", ENOENT, folderText, openText},
        {"unlisted error", "open", EXFULL,
         folderText + "\n系统错误（错误号 " + std::to_string(EXFULL) + "）",
         openText + "\n系统错误（错误号 " + std::to_string(EXFULL) + "）"},
    };
    const Image page = Page(300, 300, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        SpecialReading special;
        special.SetBookFolder(book.Path());
        MessageLog log;
        ASSERT_TRUE(special.AppendFingerprint(page.View(), log));
        const std::string data = test::ReadText(book / "data.dat");
        special.SetFileOps(Failing(c.call, c.error));

        special.SetCaptureSelector(1);
        special.Capture(page.View());
        special.SetCaptureSelector(2);
        special.Capture(page.View());
        special.SetMapCount(7);
        EXPECT_FALSE(special.ExtractStep3(page.width, page.height, log));
        EXPECT_EQ(log.Texts(), Texts{c.step3});
        EXPECT_EQ(special.MapCount(), 7);
        EXPECT_EQ(book.Files(), Texts{"data.dat"});

        log.Clear();
        EXPECT_EQ(special.AppendFingerprint(page.View(), log), c.numbering.empty());
        EXPECT_EQ(log.Texts(), c.numbering.empty() ? Texts{} : Texts{c.numbering});
        if (!c.numbering.empty())
            EXPECT_EQ(test::ReadText(book / "data.dat"), data);
    }
}

TEST(FullOrReadOnly, ShortWriteOfARecordIsCutBack)
{
    TempFolder book;
    test::WriteText(book / "data.dat", FormatRecord(Record(1)));
    FileOps ops = SystemFileOps();
    ops.writeSome = [](int fd, const void* data, std::size_t) { return ::write(fd, data, 5); };
    FingerprintFile file;
    MessageLog log;
    EXPECT_FALSE(file.Append(book.Path(), Record(2), log, ops));
    EXPECT_EQ(log.Texts(), Texts{std::string(kFingerprintWriteError) + "\n磁盘已满"});
    EXPECT_EQ(test::ReadText(book / "data.dat"), FormatRecord(Record(1)));
}

// data.dat is read up to 16 MB: a larger file says so, and nothing is
// appended where it could never be read.
TEST(ReadingCap, LargerFilesAreMarkedAndTakeNoRecord)
{
    struct Case {
        const char* name;
        std::size_t size;
        bool truncated;
        bool appended;
    };
    const std::size_t record = FormatRecord(Record(0x200)).size();
    const Case cases[] = {
        {"well below", 1000, false, true},
        {"record just fits", kMaxFingerprintBytes - record, false, true},
        {"record would cross the cap", kMaxFingerprintBytes - record + 1, false, false},
        {"at the cap", kMaxFingerprintBytes, false, false},
        {"beyond the cap", kMaxFingerprintBytes + 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        test::WriteText(book / "data.dat", std::string(c.size, ' '));
        FingerprintFile file;
        const FingerprintTable* table = file.Read(book.Path());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->truncated, c.truncated);
        MessageLog log;
        EXPECT_EQ(file.Append(book.Path(), Record(0x200), log), c.appended);
        EXPECT_EQ(fs::file_size(book / "data.dat"), c.size + (c.appended ? record : 0));
        if (!c.appended)
            EXPECT_EQ(log.Texts(),
                      Texts{std::string(kFingerprintWriteError) + "\n" + kFingerprintTooLarge});
    }
}

} // namespace
