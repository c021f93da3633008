// The viewer's side of the faults a reader met: a map of another book folder,
// step 3 after a restart, a full or read-only book folder, many subfolders, a
// picture that is not there, the view's background and the open dialog's
// starting folder.
#include "testutil.h"

#include "frame/stages.h"
#include "special/mapfile.h"
#include "special/specialreading.h"
#include "view/opendialog.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using namespace vantrel;

constexpr int kW = 400, kH = 200; // the default base point fits

QImage PageImage(int seed)
{
    QImage image(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.setPixel(
                x, y,
                qRgb(90 + (x + y + seed * 7) % 60, 110 + (x + seed) % 40, 100 + (y * seed) % 50));
    return image;
}

// The page with a red-marked block, the rest white.
QImage MarkedImage(const QRect& block)
{
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// A page and its marked copy, named so that the copy follows the page.
QString WritePage(const QString& folder, const QString& stem, int seed, const QRect& block)
{
    QDir().mkpath(folder);
    const QString page = QDir(folder).filePath(stem + ".png");
    PageImage(seed).save(page);
    MarkedImage(block).save(QDir(folder).filePath(stem + "_marked.png"));
    return page;
}

void Number(test::ViewHarness& h, const QString& page)
{
    h.view.Session().SetMode(frame::kNumbering);
    h.Open(page);
    h.view.ExecuteCommand(view::ID_NUMBERING);
    h.Paint();
    h.messages.clear();
}

// Steps 1 to 3 on `page`, whose marked copy follows it.
void Author(test::ViewHarness& h, const QString& page)
{
    h.view.Session().SetMode(frame::kMapExtraction);
    h.Open(page);
    h.view.ExecuteCommand(view::ID_EXTRACT_STEP1);
    h.Paint();
    h.view.ExecuteCommand(view::ID_STEP2_NEXT);
    h.Paint();
    h.view.ExecuteCommand(view::ID_EXTRACT_STEP3);
}

// Reads `page` at level 2; true when the block's centre was recoloured.
bool ReadsFigure(test::ViewHarness& h, const QString& page, const QRect& block)
{
    h.view.Session().SetMode(frame::kSpecialFormat);
    h.Open(page);
    h.view.ExecuteCommand(view::ID_LEVEL2);
    h.Paint();
    const QPoint at = block.center();
    return (h.view.Frame().pixel(at) & 0xFFFFFFu) != (QImage(page).pixel(at) & 0xFFFFFFu);
}

const QRect kBlockA(20, 20, 30, 10);
const QRect kBlockB(200, 100, 20, 20);

// A picture opened from another folder is read with that folder's book only.
TEST(ViewerFaults, APictureOfAnotherFolderNeverGetsTheLastBooksMap)
{
    const QString readError = QString::fromUtf8(special::kFingerprintReadError);
    const QString mapMissing = QString::fromUtf8(special::kMapMissing);
    struct Case {
        const char* name;
        bool numbered; // the other folder numbers its page as record 0
        QStringList said;
    };
    const Case cases[] = {
        {"folder without data.dat", false, {readError, readError, mapMissing}},
        {"same record number, no map", true, {mapMissing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        test::ViewHarness h;
        const QString a = WritePage(dir.path() + "/book", "a", 1, kBlockA);
        Number(h, a);
        Author(h, a);
        h.messages.clear();
        ASSERT_TRUE(ReadsFigure(h, a, kBlockA));
        ASSERT_TRUE(h.messages.isEmpty()) << h.messages.join('|').toStdString();

        // The same figure's place on another plate, in another folder.
        const QString b = WritePage(dir.path() + "/other", "b", 2, kBlockB);
        if (c.numbered)
            Number(h, b);
        EXPECT_FALSE(ReadsFigure(h, b, kBlockA));
        EXPECT_EQ(h.messages, c.said);
    }
}

// Step 3 writes the map of the page step 1 showed, whatever the counter
// says after a restart, and names the file in the status bar.
TEST(ViewerFaults, ReauthoringAfterARestartWritesThePagesOwnMap)
{
    QTemporaryDir dir;
    const QString p1 = WritePage(dir.path(), "p1", 1, kBlockA);
    const QString p2 = WritePage(dir.path(), "p2", 2, kBlockB);
    {
        test::ViewHarness h;
        Number(h, p1);
        Number(h, p2);
    }
    const QString saved = QString::fromUtf8(special::kMapSaved);
    struct Case {
        const char* name;
        QString page;
        const char* map;
    };
    const Case cases[] = {{"page 2 first", p2, "map2.dat"}, {"then page 1", p1, "map1.dat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ViewHarness h; // a fresh start: the counter is 0
        Author(h, c.page);
        EXPECT_EQ(h.messages, QStringList{saved});
        EXPECT_EQ(h.status.last(), QStringLiteral("已写入 %1").arg(dir.filePath(c.map)));
    }
    EXPECT_EQ(QDir(dir.path()).entryList({"map*"}), (QStringList{"map1.dat", "map2.dat"}));
    test::ViewHarness h;
    EXPECT_TRUE(ReadsFigure(h, p1, kBlockA));
    EXPECT_FALSE(ReadsFigure(h, p1, kBlockB));
    EXPECT_TRUE(ReadsFigure(h, p2, kBlockB));
    EXPECT_FALSE(ReadsFigure(h, p2, kBlockA));
    EXPECT_TRUE(h.messages.isEmpty()) << h.messages.join('|').toStdString();
}

// A full disk or a read-only book folder: the folder message, and the reason
// in Chinese below it; no file, no status.
TEST(ViewerFaults, StepThreeOnAFullOrReadOnlyFolderSaysWhy)
{
    struct Case {
        const char* name;
        bool onOpen;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"disk full", false, ENOSPC, "磁盘已满"},
        {"read-only folder", true, EACCES, "没有写入权限"},
        {"read-only disk", true, EROFS, "磁盘是只读的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString page = WritePage(dir.path(), "p", 1, kBlockA);
        test::ViewHarness h;
        special::FileOps ops = special::SystemFileOps();
        const int error = c.error;
        if (c.onOpen)
            ops.openFile = [error](const char*, int, mode_t) {
                errno = error;
                return -1;
            };
        else
            ops.writeSome = [error](int, const void*, std::size_t) -> ssize_t {
                errno = error;
                return -1;
            };
        h.view.Session().SetFileOps(ops);
        const int statusBefore = int(h.status.size());
        Author(h, page);
        EXPECT_EQ(h.messages, QStringList{QString::fromUtf8(special::kMapFolderMissing) + '\n' +
                                          QString::fromUtf8(c.reason)});
        EXPECT_TRUE(QDir(dir.path()).entryList({"map*"}).isEmpty());
        for (int i = statusBefore; i < h.status.size(); ++i)
            EXPECT_FALSE(h.status[i].startsWith(QStringLiteral("已写入")));
    }
}

TEST(ViewerFaults, SubfoldersInOneBoxAndAMissingPictureScansNothing)
{
    QTemporaryDir dir;
    const QString a = test::WritePicture(dir.path(), QStringLiteral("a.png"));
    QStringList lines;
    for (int year = 1; year <= 30; ++year) {
        const QString sub = dir.path() + QStringLiteral("/%1").arg(year);
        test::WritePicture(sub, QStringLiteral("p.png"));
        lines << sub;
    }
    struct Case {
        const char* name;
        QString open;
        QStringList said;
        int files;
    };
    const QString missing = dir.path() + "/no-such.png";
    const Case cases[] = {
        {"thirty subfolders, one box", a, {lines.join('\n')}, 31},
        {"a picture that is not there",
         missing,
         {QString::fromUtf8("找不到图片文件：\n") + missing},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ViewHarness h;
        h.view.OpenPicture(c.open);
        EXPECT_EQ(h.messages, c.said);
        EXPECT_EQ(h.view.Session().Files().size(), c.files);
        EXPECT_EQ(h.view.Session().Folder().isEmpty(), c.files == 0);
    }
}

TEST(ViewerFaults, BackgroundIsWhiteAndTheDialogStartsAtThePicture)
{
    QTemporaryDir dir;
    const QString a = test::WritePicture(dir.path(), QStringLiteral("a.png"), 0xFF336699);
    const QString sub = test::WritePicture(dir.path() + "/sub", QStringLiteral("s.png"));
    test::ViewHarness h;
    h.view.setPalette(QPalette(Qt::darkGray)); // whatever the window colour
    EXPECT_TRUE(h.view.Session().DialogFolder().isEmpty());
    for (const QString& picture : {QString(), a}) {
        if (!picture.isEmpty())
            h.Open(picture);
        h.Paint();
        const QImage shown = h.view.viewport()->grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(200, 150)), QColor(Qt::white));
    }
    EXPECT_EQ(QColor(h.view.viewport()->grab().toImage().pixel(2, 2)), QColor(0x336699));

    // The open dialog starts in the folder of the picture shown, a subfolder's too.
    EXPECT_EQ(h.view.Session().DialogFolder(), dir.path());
    h.view.ExecuteCommand(view::ID_PREV_PICTURE);
    ASSERT_EQ(h.view.Session().PicturePath(), sub);
    EXPECT_EQ(h.view.Session().DialogFolder(), dir.path() + "/sub");
    QFileDialog dialog;
    view::SetUpOpenDialog(dialog, h.view.Session().DialogFolder());
    EXPECT_EQ(dialog.directory().absolutePath(), dir.path() + "/sub");
}

} // namespace
