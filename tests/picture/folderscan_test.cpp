#include "picture/folderlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace vantrel;

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList Relative(const QString& root, const QStringList& files)
{
    QStringList out;
    for (const QString& f : files)
        out << QDir(root).relativeFilePath(f);
    return out;
}

const QString kDepthNotice = QString::fromUtf8("子文件夹超过 %1 层，更深的子文件夹没有列出");
const QString kEntriesNotice = QString::fromUtf8("文件夹中的项目超过 %1 个，其余的没有列出");

TEST(FolderScan, ALinkToALargeFolderIsNeverEntered)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/book";
    Touch(root + "/a.png");
    Touch(root + "/sub/b.png");
    // A large folder elsewhere, as a system folder would be.
    const QString big = dir.path() + "/big";
    for (int folder = 0; folder < 40; ++folder)
        for (int file = 0; file < 60; ++file)
            Touch(QStringLiteral("%1/f%2/p%3.png").arg(big).arg(folder).arg(file));
    std::filesystem::create_directory_symlink(big.toStdString(), (root + "/big").toStdString());
    std::filesystem::create_directory_symlink(big.toStdString(), (root + "/x.png").toStdString());

    QStringList files;
    QStringList notices;
    const pictures::ScanSummary summary =
        pictures::ScanFolder(root, files, [&](const QString& line) { notices << line; });

    // The link named like a picture is listed as an entry; nothing behind either link.
    EXPECT_EQ(Relative(root, files), (QStringList{"a.png", "sub/b.png", "x.png"}));
    EXPECT_EQ(notices, QStringList{root + "/sub"});
    EXPECT_EQ(summary.entries, 5);
    EXPECT_EQ(summary.deepest, 1);
    EXPECT_FALSE(summary.depthReached);
    EXPECT_FALSE(summary.entriesReached);
}

TEST(FolderScan, StopsAtItsDepthAndSaysSoAfterTheSubfolders)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QString folder = root;
    for (int level = 1; level <= 9; ++level) {
        folder += QStringLiteral("/d%1").arg(level);
        Touch(folder + QStringLiteral("/p%1.png").arg(level));
    }
    QStringList files;
    QStringList notices;
    const pictures::ScanSummary summary = pictures::ScanFolder(
        root, files, [&](const QString& line) { notices << line; }, {3, 10'000});

    EXPECT_EQ(Relative(root, files), (QStringList{"d1/d2/d3/p3.png", "d1/d2/p2.png", "d1/p1.png"}));
    EXPECT_EQ(summary.deepest, 3);
    EXPECT_TRUE(summary.depthReached);
    EXPECT_FALSE(summary.entriesReached);
    ASSERT_EQ(notices.size(), 4);
    EXPECT_EQ(notices.last(), kDepthNotice.arg(3));
}

TEST(FolderScan, StopsAtItsNumberOfEntriesAndSaysSo)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (int i = 0; i < 30; ++i)
        Touch(QStringLiteral("%1/p%2.png").arg(root).arg(i));
    for (int i = 0; i < 30; ++i)
        Touch(QStringLiteral("%1/sub/q%2.png").arg(root).arg(i));

    QStringList files;
    QStringList notices;
    const pictures::ScanSummary summary =
        pictures::ScanFolder(root, files, [&](const QString& line) { notices << line; }, {6, 40});

    EXPECT_EQ(summary.entries, 40);
    EXPECT_TRUE(summary.entriesReached);
    EXPECT_LE(files.size(), 40);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last(), kEntriesNotice.arg(40));
}

} // namespace
