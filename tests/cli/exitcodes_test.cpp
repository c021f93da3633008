#include "clirunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantrel::test::RunProgram;

// Both programs end with the same codes: 0 success, 1 the work failed, 2 bad
// usage, 3 nothing found.
TEST(ExitCodes, AreTheSameInBothPrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy of the sample book, and a page it holds no record of.
    const QDir source(QStringLiteral(VANTREL_SOURCE_DIR "/samples/book"));
    const QString book = dir.filePath("book");
    ASSERT_TRUE(QDir().mkpath(book));
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), book + '/' + name));
    QImage stranger(320, 240, QImage::Format_RGB32);
    stranger.fill(qRgb(120, 160, 90));
    ASSERT_TRUE(stranger.save(book + "/stranger.png"));
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();

    const QString cli = QStringLiteral(VANTREL_CLI);
    const QString viewer = QStringLiteral(VANTREL_VIEWER);
    const QString plate = book + "/plate03.png";
    const QString out = dir.filePath("out.png");
    struct Case {
        QString program;
        QStringList args;
        int code;
    };
    const std::vector<Case> cases = {
        // Success, help and version included.
        {cli, {"--help"}, 0},
        {cli, {"--version"}, 0},
        {cli, {"read", "--help"}, 0},
        {cli, {"read", plate, "-o", out}, 0},
        {cli, {"identify", plate}, 0},
        {viewer, {"--help"}, 0},
        {viewer, {"--version"}, 0},
        // The work failed.
        {cli, {"read", dir.filePath("missing.png"), "-o", out}, 1},
        {cli, {"read", dir.filePath("notes.png"), "-o", out}, 1},
        {cli, {"read", plate, "-o", dir.filePath("no/such/folder/out.png")}, 1},
        {cli, {"identify", dir.filePath("missing.png")}, 1},
        {cli, {"map", "show", dir.filePath("missing.dat"), "--page", "1"}, 1},
        // Bad usage: no command, unknown command or option, missing argument,
        // value out of range or not a number.
        {cli, {}, 2},
        {cli, {"paint"}, 2},
        {cli, {"read", plate, "-o", out, "--colour"}, 2},
        {cli, {"read", plate}, 2},
        {cli, {"read", "-o", out}, 2},
        {cli, {"read", plate, "-o", out, "--level", "9"}, 2},
        {cli, {"read", plate, "-o", out, "--mode", "6"}, 2},
        {cli, {"read", plate, "-o", out, "--level", "two"}, 2},
        {cli, {"identify", plate, "--base-point", "0"}, 2},
        {cli, {"read", plate, "-o", out, "--mode", "1", "--map-key", "short"}, 2},
        {cli, {"map", "build", plate, plate, "--number", "100"}, 2},
        {cli, {"map", "show", book + "/map1.dat"}, 2},
        {cli, {"text", "decipher", "XYZ"}, 2},
        {cli, {"text", "encipher", "a plain text far longer than sixteen bytes"}, 2},
        {viewer, {"--bogus"}, 2},
        {viewer, {"one.png", "two.png", "--version"}, 0},
        {viewer, {"--map-key", "short", "--help"}, 0},
        // Nothing found: the answer 100 is printed all the same.
        {cli, {"identify", book + "/stranger.png"}, 3},
    };
    for (const Case& c : cases) {
        const auto result = RunProgram(c.program, c.args);
        EXPECT_EQ(result.exitCode, c.code) << QFileInfo(c.program).fileName().toStdString() << ' '
                                           << c.args.join(' ').toStdString() << "\n"
                                           << result.err.toStdString();
    }
    EXPECT_EQ(RunProgram(cli, {"identify", book + "/stranger.png"}).out.trimmed(), "100");
    EXPECT_EQ(RunProgram(cli, {"identify", plate}).out.trimmed(), "2");
}

TEST(ExitCodes, AreStatedInTheHelpOfBothPrograms)
{
    for (const QString& program : {QStringLiteral(VANTREL_CLI), QStringLiteral(VANTREL_VIEWER)}) {
        const auto help = RunProgram(program, {"--help"});
        for (const char* part : {"Exit status", "2 bad usage", "3 nothing found"})
            EXPECT_TRUE(help.out.contains(part)) << program.toStdString() << ": " << part;
    }
}

} // namespace
