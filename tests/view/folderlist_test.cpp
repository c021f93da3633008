#include "testutil.h"

#include "picture/folderlist.h"
#include "view/opendialog.h"

#include <QFileDialog>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <random>

namespace {

using namespace vantrel;
using vantrel::test::WritePicture;

QStringList Relative(const QString& root, const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QDir(root).relativeFilePath(p);
    return out;
}

TEST(NaturalOrder, ComparesNumbersByValueAndLettersWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
    };
    // Each pair is in order: a before b.
    const Case cases[] = {
        {"p2", "p10"},
        {"p02.bmp", "p2.png"},
        {"P03.JPG", "p10.png"},
        {"a", "B"},
        {"page9z", "page10a"},
        {"x", "x1"},
        {"img01", "img1"},
        {"A", "a"},
        {"scan.jpeg", "scan.jpg.bak"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(pictures::NaturalLess(QString::fromUtf8(c.a), QString::fromUtf8(c.b)))
            << c.a << " < " << c.b;
        EXPECT_FALSE(pictures::NaturalLess(QString::fromUtf8(c.b), QString::fromUtf8(c.a)))
            << c.b << " !< " << c.a;
    }
    EXPECT_FALSE(pictures::NaturalLess(QStringLiteral("same"), QStringLiteral("same")));
}

TEST(NaturalOrder, IsAStrictOrderEvenWithDigitsOfOtherScripts)
{
    // Arabic-Indic and full-width digits count by value; the order must stay
    // transitive, or sorting a folder could run off its entries.
    EXPECT_TRUE(pictures::NaturalLess(QStringLiteral("p\uFF15"), QStringLiteral("p10")));
    EXPECT_TRUE(pictures::NaturalLess(QStringLiteral("\u0669"), QStringLiteral("10")));
    const QChar alphabet[] = {u'0',          u'1',          u'5',          u'9',
                              QChar(0x0660), QChar(0x0669), QChar(0xFF15), u'a',
                              u'B',          QChar(0x0101), u'.',          u'_'};
    std::mt19937 rng(7);
    QStringList names;
    for (int n = 0; n < 60; ++n) {
        QString name;
        for (int k = int(rng() % 4); k >= 0; --k)
            name += alphabet[rng() % std::size(alphabet)];
        names << name;
    }
    names << QStringLiteral("\u0669") << QStringLiteral("10") << QStringLiteral("\u0101");
    for (const QString& a : names) {
        EXPECT_FALSE(pictures::NaturalLess(a, a));
        for (const QString& b : names) {
            if (a != b) {
                EXPECT_NE(pictures::NaturalLess(a, b), pictures::NaturalLess(b, a));
            }
            for (const QString& c : names) {
                if (pictures::NaturalLess(a, b) && pictures::NaturalLess(b, c)) {
                    EXPECT_TRUE(pictures::NaturalLess(a, c))
                        << a.toStdString() << " " << b.toStdString() << " " << c.toStdString();
                }
            }
        }
    }
}

TEST(PictureExtension, AnywhereInTheNameInAnyCase)
{
    for (const char* name : {"p.jpg", "P.JPG", "scan.jpg.bak", "a.jpeg", "a.tif", "a.TIFF",
                             "a.webp", "a.png", "a.emf", "a.wmf", "a.ico", "a.gif", "a.bmp"})
        EXPECT_TRUE(pictures::HasPictureExtension(QString::fromUtf8(name))) << name;
    for (const char* name : {"notes.txt", "jpg", "data.dat", "a_jpg"})
        EXPECT_FALSE(pictures::HasPictureExtension(QString::fromUtf8(name))) << name;
}

TEST(PictureFolder, IsTheParentDirectory)
{
    EXPECT_EQ(pictures::PictureFolder(QStringLiteral("/pages/p01.jpg")), QStringLiteral("/pages"));
    EXPECT_EQ(pictures::PictureFolder(QStringLiteral("/p01.jpg")), QStringLiteral("/"));
    // The name occurring as a folder name too does not cut the path short.
    EXPECT_EQ(pictures::PictureFolder(QStringLiteral("/a.jpg/a.jpg")), QStringLiteral("/a.jpg"));
}

TEST(ScanFolder, ListsPicturesInNaturalOrderWithSubfoldersInPlace)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char* name : {"p01.jpg", "p02.bmp", "P03.JPG", "p10.png", "p2.png", "scan.jpg.bak",
                             "scan.jpeg", "notes.txt"})
        WritePicture(root, QString::fromUtf8(name));
    WritePicture(root + "/sub", QStringLiteral("p10.gif"));
    WritePicture(root + "/old.bmp", QStringLiteral("x.gif"));
    QDir(root).mkpath(QStringLiteral("empty"));

    QStringList files;
    QStringList folders;
    pictures::ScanFolder(root, files, [&](const QString& f) { folders << f; });

    EXPECT_EQ(Relative(root, files),
              (QStringList{"old.bmp/x.gif", "old.bmp", "p01.jpg", "p02.bmp", "p2.png", "P03.JPG",
                           "p10.png", "scan.jpeg", "scan.jpg.bak", "sub/p10.gif"}));
    // Every subfolder is announced with its full path, in the order of the scan.
    EXPECT_EQ(folders, (QStringList{root + "/empty", root + "/old.bmp", root + "/sub"}));
}

TEST(ScanFolder, FollowsNoLink)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/book";
    WritePicture(root, QStringLiteral("a.png"));
    WritePicture(root + "/sub", QStringLiteral("b.png"));
    WritePicture(dir.path() + "/outside", QStringLiteral("c.png"));
    namespace fs = std::filesystem;
    fs::create_directory_symlink(root.toStdString(), (root + "/sub/loop").toStdString());
    fs::create_directory_symlink((root + "/sub").toStdString(), (root + "/z-again").toStdString());
    fs::create_directory_symlink((dir.path() + "/outside").toStdString(),
                                 (root + "/y-outside").toStdString());

    QStringList files;
    QStringList folders;
    pictures::ScanFolder(root, files, [&](const QString& f) { folders << f; });

    // Not even one to a folder outside the book: it could be a whole disk.
    EXPECT_EQ(Relative(root, files), (QStringList{"a.png", "sub/b.png"}));
    EXPECT_EQ(folders, (QStringList{root + "/sub"}));
}

TEST(ScanFolder, LinksIntoOrAboveTheTreeAreNotEntered)
{
    // The links sort before the folders they name, and one names the folder
    // above the book, which would list the whole disk from there.
    QTemporaryDir dir;
    const QString root = dir.path() + "/book";
    WritePicture(root + "/sub", QStringLiteral("b.png"));
    WritePicture(dir.path() + "/outside", QStringLiteral("c.png"));
    WritePicture(dir.path() + "/other", QStringLiteral("d.png"));
    namespace fs = std::filesystem;
    fs::create_directory_symlink((root + "/sub").toStdString(), (root + "/a-sub").toStdString());
    fs::create_directory_symlink(dir.path().toStdString(), (root + "/a-up").toStdString());
    fs::create_directory_symlink((dir.path() + "/outside").toStdString(),
                                 (root + "/b-out").toStdString());
    fs::create_directory_symlink((dir.path() + "/outside").toStdString(),
                                 (root + "/c-out-again").toStdString());

    QStringList files;
    QStringList folders;
    pictures::ScanFolder(root, files, [&](const QString& f) { folders << f; });

    EXPECT_EQ(Relative(root, files), (QStringList{"sub/b.png"}));
    EXPECT_EQ(folders, (QStringList{root + "/sub"}));
}

TEST(ScanFolder, MissingFolderListsNothing)
{
    QStringList files;
    pictures::ScanFolder(QStringLiteral("/nonexistent/vantrel"), files, {});
    EXPECT_TRUE(files.isEmpty());
}

TEST(OpenDialog, HasItsTitleFiltersAndTheJpegFilterSelected)
{
    QFileDialog dialog;
    view::SetUpOpenDialog(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("选择图片"));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    const QStringList filters = dialog.nameFilters();
    ASSERT_EQ(filters.size(), 7);
    EXPECT_EQ(
        filters.mid(1),
        (QStringList{"Bitmaps(*.bmp)", "GIF Files(*.gif)", "JPEG Files(*.jpg)", "Icons(*.ico)",
                     "Enhanced Metafiles(*.emf)", "Windows Metafiles(*.wmf)"}));
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Supported Files Types(")));
    for (const char* pattern : {"*.bmp", "*.gif", "*.jpg", "*.ico", "*.emf", "*.wmf", "*.png"})
        EXPECT_TRUE(filters[0].contains(QString::fromUtf8(pattern) + u' ')) << pattern;
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("JPEG Files(*.jpg)"));
}

class OpenCommand : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    test::ViewHarness h;
};

TEST_F(OpenCommand, SameFolderKeepsTheListAndAnotherFolderReplacesIt)
{
    const QString a = WritePicture(dir.path() + "/one", QStringLiteral("a.png"));
    const QString b = WritePicture(dir.path() + "/one", QStringLiteral("b.png"));
    h.Open(b);
    EXPECT_EQ(h.view.Session().Folder(), dir.path() + "/one");
    EXPECT_EQ(h.view.Session().Files(), (QStringList{a, b}));
    EXPECT_EQ(h.view.Session().Current(), 1);
    EXPECT_EQ(h.view.Session().Special().BookFolder(),
              std::filesystem::path((dir.path() + "/one").toStdString()));

    // A file created after the scan is not seen by a second open of the folder.
    const QString c = WritePicture(dir.path() + "/one", QStringLiteral("c.png"));
    h.Open(a);
    EXPECT_EQ(h.view.Session().Files(), (QStringList{a, b}));
    EXPECT_EQ(h.view.Session().Current(), 0);
    h.Open(c);
    EXPECT_TRUE(h.view.Session().CurrentPicture());
    EXPECT_EQ(h.view.Session().Current(), -1);
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_EQ(h.view.Session().PicturePath(), c); // nothing to step from

    const QString d = WritePicture(dir.path() + "/two", QStringLiteral("d.png"));
    const QString e = WritePicture(dir.path() + "/two", QStringLiteral("e.png"));
    h.Open(e);
    EXPECT_EQ(h.view.Session().Files(), (QStringList{d, e}));
    EXPECT_EQ(h.view.Session().Current(), 1);
    EXPECT_EQ(h.view.Session().Special().BookFolder(),
              std::filesystem::path((dir.path() + "/two").toStdString()));
}

TEST_F(OpenCommand, RelativeAndUncleanPathsFindThePictureInTheList)
{
    const QString a = WritePicture(dir.path() + "/one", QStringLiteral("a.png"));
    const QString b = WritePicture(dir.path() + "/one", QStringLiteral("b.png"));
    h.view.OpenPicture(dir.path() + "/one/./../one/b.png");
    EXPECT_EQ(h.view.Session().Folder(), dir.path() + "/one");
    EXPECT_EQ(h.view.Session().Current(), 1);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path() + "/one");
    h.view.OpenPicture(QStringLiteral("a.png"));
    QDir::setCurrent(cwd);
    EXPECT_EQ(h.view.Session().Current(), 0);
    EXPECT_EQ(h.view.Session().PicturePath(), a);
}

TEST_F(OpenCommand, SubfolderMessagesGoThroughTheMessageHook)
{
    const QString a = WritePicture(dir.path(), QStringLiteral("a.png"));
    WritePicture(dir.path() + "/sub", QStringLiteral("p10.gif"));
    h.Open(a);
    EXPECT_EQ(h.messages, QStringList{dir.path() + "/sub"});
    EXPECT_EQ(h.view.Session().Files(), (QStringList{a, dir.path() + "/sub/p10.gif"}));
}

TEST_F(OpenCommand, CancelledDialogChangesNothing)
{
    h.view.ExecuteCommand(view::ID_OPEN_PICTURE);
    EXPECT_EQ(h.view.Session().Current(), -1);
    EXPECT_TRUE(h.view.Session().Folder().isEmpty());
    EXPECT_FALSE(h.view.Session().CurrentPicture());
}

TEST_F(OpenCommand, StepsOntoAFolderAndANonPictureWithoutAPicture)
{
    const QString a = WritePicture(dir.path(), QStringLiteral("a.png"));
    test::WriteBytes(dir.path(), QStringLiteral("b.jpg"), "not a picture at all");
    WritePicture(dir.path() + "/c.bmp", QStringLiteral("inner.png"));
    h.Open(a);
    ASSERT_EQ(Relative(dir.path(), h.view.Session().Files()),
              (QStringList{"a.png", "b.jpg", "c.bmp/inner.png", "c.bmp"}));
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_FALSE(h.view.Session().CurrentPicture());
    EXPECT_EQ(h.view.Session().Current(), 1);
    EXPECT_FALSE(h.status.last().isEmpty()); // the reason goes to the status bar
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_TRUE(h.view.Session().CurrentPicture());
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_FALSE(h.view.Session().CurrentPicture()); // the folder c.bmp
    EXPECT_EQ(h.view.Session().Current(), 3);
    h.Paint(); // nothing to draw, nothing to say
    EXPECT_TRUE(h.view.Frame().isNull());
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_EQ(h.view.Session().Current(), 0);
    EXPECT_TRUE(h.view.Session().CurrentPicture());
}

} // namespace
