// The command-line tool facing hostile input: texts that would steer the
// terminal, keys kept out of the process list, names that are not UTF-8,
// pictures that would cost gigabytes.
#include "clirunner.h"

#include "special/texts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace vantrel;
using vantrel::test::RunCli;
using vantrel::test::RunCliBytes;

std::string Letters(const std::string& plain, const std::string& key = special::kDefaultTextKey)
{
    return special::EncipherText(plain, key).value_or("");
}

TEST(CliHostile, DecipheredTextsPrintControlBytesEscapedUnlessRaw)
{
    struct Case {
        std::string plain;
        std::string shown;
    };
    const Case cases[] = {
        {"\x1B]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"back\\slash\x7F", "back\\\\slash\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\xc2\\x9b31m"},                                        // C1 CSI in UTF-8
        {"\xFF\xFE", "\\xff\\xfe"},                               // not UTF-8
        {"\xE8\x89\xB2\xE8\xA7\x89", "\xE8\x89\xB2\xE8\xA7\x89"}, // 色觉 stays as it is
        {"help/index.html", "help/index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string letters = Letters(c.plain);
        ASSERT_EQ(letters.size(), 32u);
        const auto escaped = RunCliBytes({"text", "decipher", letters});
        EXPECT_EQ(escaped.exitCode, 0);
        EXPECT_EQ(escaped.out.toLatin1().toStdString(), c.shown + "\n");
        const auto raw = RunCliBytes({"text", "decipher", "--raw", letters});
        EXPECT_EQ(raw.out.toLatin1().toStdString(), c.plain + "\n");
    }
    // Under a wrong key the plain text is any bytes: nothing below a space reaches the terminal.
    const auto wrong = RunCliBytes({"text", "decipher", Letters("x"), "--text-key", "wrong"});
    for (const QChar ch : wrong.out.chopped(1))
        EXPECT_GE(ch.unicode(), 0x20);
}

TEST(CliHostile, KeysFromFilesOrStandardInputStayOutOfTheProcessList)
{
    QTemporaryDir dir;
    const std::string keyFile = dir.filePath(QStringLiteral("text.key")).toStdString();
    std::ofstream(keyFile) << "other key 13\r\n";
    const std::string letters = Letters("hello", "other key 13");

    EXPECT_EQ(RunCliBytes({"text", "decipher", letters, "--text-key-file", keyFile}).out,
              QStringLiteral("hello\n"));
    EXPECT_EQ(
        RunCliBytes({"text", "decipher", letters, "--text-key-file", "-"}, "other key 13\n").out,
        QStringLiteral("hello\n"));

    // The map key likewise, for every command that reads maps.
    const std::string mapKeyFile = dir.filePath(QStringLiteral("map.key")).toStdString();
    std::ofstream(mapKeyFile) << "short\n";
    const auto refused =
        RunCliBytes({"map", "show", "missing.dat", "--page", "0", "--map-key-file", mapKeyFile});
    EXPECT_EQ(refused.exitCode, 2); // a key that cannot be one is bad usage
    EXPECT_TRUE(refused.err.contains(QStringLiteral("8 printable ASCII")))
        << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(QStringLiteral("short"))) << "the key is never echoed";

    const std::string empty = dir.filePath(QStringLiteral("empty.key")).toStdString();
    std::ofstream(empty) << "\n";
    const std::vector<std::string> failures[] = {
        {"text", "decipher", letters, "--text-key-file", empty},
        {"text", "decipher", letters, "--text-key-file", "/nonexistent/key"},
        {"text", "decipher", letters, "--text-key", "k", "--text-key-file", keyFile},
    };
    for (const auto& args : failures) {
        const auto r = RunCliBytes(args);
        EXPECT_NE(r.exitCode, 0) << args[4];
        EXPECT_TRUE(r.out.isEmpty());
    }

    for (const QStringList& command :
         {QStringList{"text", "decipher", "--help"}, QStringList{"identify", "--help"}}) {
        const auto help = RunCli(command);
        EXPECT_TRUE(help.out.contains(QStringLiteral("visible to other users")))
            << help.out.toStdString();
    }
}

TEST(CliHostile, PictureNamesThatAreNotUtf8AreRead)
{
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/caf\xE9\xFF.png";
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    {
        QFile file;
        FILE* out = std::fopen(name.c_str(), "wb");
        ASSERT_TRUE(out);
        ASSERT_TRUE(file.open(out, QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&file, "PNG"));
        file.close();
        std::fclose(out);
    }
    const QString output = dir.filePath(QStringLiteral("out.png"));
    const auto r = RunCliBytes({"read", name, "-o", output.toStdString()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(output).size(), QSize(6, 4));
    std::remove(name.c_str()); // QDir cannot name it to remove it
}

TEST(CliHostile, RegressionInputsAreRefusedInOneLineAndWriteNothing)
{
    QTemporaryDir dir;
    const QDir inputs(QStringLiteral(VANTREL_REGRESSIONS "/pictures"));
    for (const QString& name : inputs.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".md")))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QString output = dir.filePath(name + ".out.png");
        const auto r = RunCli({"read", inputs.filePath(name), "-o", output});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST(CliHostile, MaxMegapixelsSetsTheBudgetWhereverItStands)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("wide.png"));
    QImage image(1100, 1000, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(input));
    const QString output = dir.filePath(QStringLiteral("out.png"));

    EXPECT_EQ(RunCli({"read", input, "-o", output}).exitCode, 0);
    for (const QStringList& args :
         {QStringList{"--max-megapixels", "1", "read", input, "-o", output},
          QStringList{"read", input, "-o", output, "--max-megapixels", "1"}}) {
        QFile::remove(output);
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8("1100 × 1000 pixels (1.10 megapixels)")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("budget of 1.00 megapixels")))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
    EXPECT_NE(RunCli({"--max-megapixels", "0", "read", input, "-o", output}).exitCode, 0);
}

} // namespace
