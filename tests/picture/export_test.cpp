#include "fixtures.h"

#include "picture/export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;

QImage Frame()
{
    QImage frame(40, 30, QImage::Format_RGB32);
    frame.fill(qRgb(200, 40, 40));
    return frame;
}

TEST(SaveFrame, WritesTheFormatTheNameSaysAndNothingElse)
{
    QTemporaryDir dir;
    const QString shown = test::WritePicture(dir.path(), QStringLiteral("plate.png"));
    struct Case {
        const char* name;
        bool saved;
        const char* format; // what a reader finds in the file
    };
    const Case cases[] = {
        {"out.png", true, "png"}, {"out.JPG", true, "jpeg"},     {"out.jpeg", true, "jpeg"},
        {"out.bmp", true, "bmp"}, {"out.webp", true, "webp"},    {"out.gif", false, nullptr},
        {"out", false, nullptr},  {"plate.png", false, nullptr},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        const QByteArray before = QFile(path).exists() ? [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()
                                                       : QByteArray();
        const pictures::SaveResult r = pictures::SaveFrame(Frame(), path, shown);
        EXPECT_EQ(r.saved, c.saved) << c.name << ": " << r.message.toStdString();
        EXPECT_FALSE(r.message.isEmpty()) << c.name;
        if (c.format) {
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
            EXPECT_EQ(reader.size(), QSize(40, 30)) << c.name;
        } else if (!before.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before) << c.name << ": the picture shown is never written";
        }
    }
}

TEST(SaveFrame, AFailedWriteLeavesNothingBehind)
{
    // A folder stands where the file would go: the finished file cannot
    // replace it, and the temporary one must not stay.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("out.png")));
    const pictures::SaveResult r =
        pictures::SaveFrame(Frame(), dir.filePath(QStringLiteral("out.png")), QString());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("out.png")});
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("out.png"))).isDir());
}

} // namespace
