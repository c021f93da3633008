// What the command-line tool says when the disk is full, a map cannot be used
// or data.dat is damaged, too large or a link: never a plain success and
// never a misleading reason.
#include "clirunner.h"

#include "special/fingerprints.h"
#include "special/mapfile.h"
#include "special/specialreading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vantrel;
using vantrel::test::RunCli;

constexpr int kW = 320, kH = 240; // the default base point fits

QImage PageImage(int seed)
{
    QImage image(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.setPixel(x, y,
                           qRgb(90 + (x * 3 + y + seed * 11) % 90, 80 + (y * 7 + seed) % 70,
                                70 + (x + y * seed) % 60));
    return image;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CliFaults, FailuresAreReportedWithTheirReason)
{
    const std::string damaged = special::kMapDamaged;
    const std::string missing = special::kMapMissing;
    struct Case {
        const char* name;
        std::function<void(const QDir& book)> setUp;
        QStringList args; // "@" stands for the book folder
        int exitCode;
        std::vector<std::string> said; // each must appear on stderr
        std::string out;               // stdout, trimmed
        bool output;                   // out.png exists afterwards
    };
    auto numbered = [](const QDir& book) {
        ASSERT_EQ(RunCli({"number", book.filePath("page.png")}).exitCode, 0);
    };
    const std::vector<Case> cases = {
        {"full disk during read",
         [](const QDir& book) {
             // The system's stand-in for a full disk.
             ASSERT_TRUE(QFileInfo::exists("/dev/full"));
             ASSERT_TRUE(QFile::link("/dev/full", book.filePath("out.png")));
         },
         {"read", "@/page.png", "-o", "@/out.png"},
         1,
         {"No space left on device"},
         "",
         true},
        {"damaged map",
         [&](const QDir& book) {
             numbered(book);
             Write(book.filePath("map1.dat"), QByteArray(8, '\0'));
         },
         {"read", "@/page.png", "-o", "@/out.png", "--mode", "1", "--level", "2"},
         1,
         {damaged, "map of page 0 could not be used"},
         "",
         true},
        {"missing map",
         numbered,
         {"read", "@/page.png", "-o", "@/out.png", "--mode", "3", "--level", "1"},
         1,
         {missing, "map of page 0 could not be used"},
         "",
         true},
        {"missing map at level 0 is not read",
         numbered,
         {"read", "@/page.png", "-o", "@/out.png", "--mode", "1", "--level", "0"},
         0,
         {},
         "",
         true},
        {"a page the book does not hold is no failure",
         [](const QDir& book) { Write(book.filePath("data.dat"), ""); },
         {"read", "@/page.png", "-o", "@/out.png", "--mode", "1", "--level", "2"},
         0,
         {special::kPageNotRecognisedMessage},
         "",
         true},
        {"identify on NUL bytes warns",
         [](const QDir& book) { Write(book.filePath("data.dat"), QByteArray(4096, '\0')); },
         {"identify", "@/page.png"},
         3, // nothing found: no record matches
         {"warning", "not hexadecimal"},
         "100",
         false},
        {"identify over the reading cap warns",
         [](const QDir& book) {
             Write(book.filePath("data.dat"),
                   QByteArray(qsizetype(special::kMaxFingerprintBytes) + 100, ' '));
         },
         {"identify", "@/page.png"},
         3, // nothing found: no record matches
         {"warning", "larger than the 16 MB"},
         "100",
         false},
        {"number refuses beyond the reading cap",
         [](const QDir& book) {
             Write(book.filePath("data.dat"),
                   QByteArray(qsizetype(special::kMaxFingerprintBytes) + 100, ' '));
         },
         {"number", "@/page.png"},
         1,
         {"larger than the 16 MB", "nothing was written"},
         "",
         false},
        {"number refuses a linked data.dat",
         [](const QDir& book) {
             Write(book.filePath("elsewhere.txt"), "");
             ASSERT_TRUE(QFile::link(book.filePath("elsewhere.txt"), book.filePath("data.dat")));
         },
         {"number", "@/page.png"},
         1,
         {special::kFingerprintIsLink},
         "",
         false},
        {"number after a stripped final space",
         [](const QDir& book) {
             ASSERT_EQ(RunCli({"number", book.filePath("other.png")}).exitCode, 0);
             QFile file(book.filePath("data.dat"));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.resize(file.size() - 1);
         },
         {"number", "@/page.png"},
         0,
         {},
         "1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir book(dir.path());
        ASSERT_TRUE(PageImage(1).save(book.filePath("page.png")));
        ASSERT_TRUE(PageImage(2).save(book.filePath("other.png")));
        c.setUp(book);
        QStringList args = c.args;
        for (QString& a : args)
            a.replace("@", dir.path());
        const QByteArray data = [&] {
            QFile file(book.filePath("data.dat"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const auto r = RunCli(args);
        const std::string err = r.err.toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << err;
        for (const std::string& text : c.said)
            EXPECT_NE(err.find(text), std::string::npos) << text << " in: " << err;
        EXPECT_EQ(err.find("Unknown error"), std::string::npos) << err;
        EXPECT_EQ(r.out.trimmed().toStdString(), c.out);
        EXPECT_EQ(QFileInfo::exists(book.filePath("out.png")), c.output);
        if (c.exitCode != 0 && args.front() == "number") {
            QFile file(book.filePath("data.dat"));
            if (file.open(QIODevice::ReadOnly)) {
                EXPECT_EQ(file.readAll(), data);
            }
        }
    }
    // The record after a stripped space is the second one, and both are read.
    QTemporaryDir dir;
    const QDir book(dir.path());
    ASSERT_TRUE(PageImage(1).save(book.filePath("page.png")));
    ASSERT_TRUE(PageImage(2).save(book.filePath("other.png")));
    ASSERT_EQ(RunCli({"number", book.filePath("other.png")}).exitCode, 0);
    {
        QFile file(book.filePath("data.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.resize(file.size() - 1);
    }
    ASSERT_EQ(RunCli({"number", book.filePath("page.png")}).out.trimmed(), "1");
    EXPECT_EQ(RunCli({"identify", book.filePath("other.png")}).out.trimmed(), "0");
    EXPECT_EQ(RunCli({"identify", book.filePath("page.png")}).out.trimmed(), "1");
}

} // namespace
