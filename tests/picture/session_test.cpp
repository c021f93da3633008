#include "fixtures.h"

#include "picture/readingsession.h"
#include "special/mapfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using pictures::ReadingSession;
using Command = bool (ReadingSession::*)();

// A session with the first picture drawn as the viewer would draw it.
void Draw(ReadingSession& s)
{
    QImage frame;
    s.Render(frame, pictures::kScreenDpi, pictures::kScreenDpi);
}

TEST(Session, StartsWithTheDefaults)
{
    ReadingSession s;
    EXPECT_EQ(s.Mode(), 1);
    EXPECT_EQ(s.Level(), 0);
    EXPECT_FALSE(s.Flipped());
    EXPECT_EQ(s.BasePoint(), 60060);
    EXPECT_EQ(s.Current(), -1);
    EXPECT_TRUE(s.Files().isEmpty());
    EXPECT_TRUE(s.Folder().isEmpty());
    EXPECT_FALSE(s.NumberArmed());
    EXPECT_FALSE(s.CurrentPicture());
    EXPECT_EQ(s.Special().PicNumber(), -1);
    EXPECT_EQ(s.Special().MapKey(), special::kDefaultMapKey);
    s.SetMapKey("Abcdefgh");
    EXPECT_EQ(s.Special().MapKey(), "Abcdefgh");
}

class Transitions : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (const char* name : {"p1.png", "p2.png", "p3.png"})
            files << test::WritePicture(dir.path(), QString::fromUtf8(name));
    }
    QTemporaryDir dir;
    QStringList files;
};

TEST_F(Transitions, EachCommandChangesWhatTheTableSays)
{
    struct Row {
        const char* name;
        Command command;
        int level;    // expected level afterwards
        bool flip;    // expected flip afterwards
        int current;  // expected position afterwards
        bool armed;   // expected numbering flag
        int selector; // expected capture selector
        bool redraw;  // whether the command asks for a new frame
    };
    // Each row starts from: p2 shown, level 3, flip on, mode 1, nothing armed.
    const Row rows[] = {
        {"original", &ReadingSession::Original, 0, true, 1, false, 0, true},
        {"level 1", &ReadingSession::Level1, 1, true, 1, false, 0, true},
        {"level 2", &ReadingSession::Level2, 2, true, 1, false, 0, true},
        {"level 3", &ReadingSession::Level3, 3, true, 1, false, 0, true},
        {"level 4", &ReadingSession::Level4, 4, true, 1, false, 0, true},
        {"flip", &ReadingSession::Flip, 3, false, 1, false, 0, true},
        {"next", &ReadingSession::Next, 0, true, 2, false, 0, true},
        {"previous", &ReadingSession::Previous, 0, true, 0, false, 0, true},
        {"numbering", &ReadingSession::Numbering, 1, true, 1, true, 0, true},
        {"step 1", &ReadingSession::ExtractStep1, 1, true, 1, false, 1, true},
        {"step 2 next", &ReadingSession::Step2Next, 1, true, 2, false, 2, true},
        {"step 2 previous", &ReadingSession::Step2Prev, 1, true, 0, false, 2, true},
        {"step 3", &ReadingSession::ExtractStep3, 3, true, 1, false, 0, false},
        {"home page", &ReadingSession::HomePage, 3, true, 1, false, 0, false},
    };
    for (const Row& row : rows) {
        ReadingSession s;
        s.Open(files[1]);
        s.Level3();
        s.Flip();
        SCOPED_TRACE(row.name);
        EXPECT_EQ((s.*row.command)(), row.redraw);
        EXPECT_EQ(s.Level(), row.level);
        EXPECT_EQ(s.Flipped(), row.flip);
        EXPECT_EQ(s.Mode(), 1);
        EXPECT_EQ(s.Current(), row.current);
        EXPECT_EQ(s.PicturePath(), files[row.current]);
        EXPECT_EQ(s.NumberArmed(), row.armed);
        EXPECT_EQ(s.Special().CaptureSelector(), row.selector);
    }
}

TEST_F(Transitions, OpenKeepsLevelFlipAndMode)
{
    ReadingSession s;
    s.Level3();
    s.Flip();
    s.SetMode(0);
    EXPECT_TRUE(s.Open(files[2]));
    EXPECT_EQ(s.Level(), 3);
    EXPECT_TRUE(s.Flipped());
    EXPECT_EQ(s.Mode(), 0);
    EXPECT_EQ(s.Current(), 2);
    EXPECT_EQ(s.Files(), files);
}

TEST_F(Transitions, NextAndPreviousWrapAround)
{
    ReadingSession s;
    s.Open(files[2]);
    s.Next();
    EXPECT_EQ(s.Current(), 0);
    EXPECT_EQ(s.PicturePath(), files[0]);
    s.Previous();
    EXPECT_EQ(s.Current(), 2);
    EXPECT_EQ(s.PicturePath(), files[2]);
    s.Step2Next();
    EXPECT_EQ(s.Current(), 0);
    s.Step2Prev();
    EXPECT_EQ(s.Current(), 2);
}

TEST_F(Transitions, PageTurnsKeepTheLevelOnlyWhenAsked)
{
    struct Row {
        const char* name;
        Command command;
        bool keep;
        int current;
        int level;
    };
    // Each row starts from: p2 shown at level 3.
    const Row rows[] = {
        {"next", &ReadingSession::Next, false, 2, 0},
        {"next, kept", &ReadingSession::Next, true, 2, 3},
        {"previous, kept", &ReadingSession::Previous, true, 0, 3},
        {"first", &ReadingSession::First, false, 0, 0},
        {"last, kept", &ReadingSession::Last, true, 2, 3},
        // Authoring's step 2 always goes to level 1.
        {"step 2, kept", &ReadingSession::Step2Next, true, 2, 1},
    };
    for (const Row& row : rows) {
        ReadingSession s;
        s.SetKeepLevel(row.keep);
        s.Open(files[1]);
        s.Level3();
        SCOPED_TRACE(row.name);
        EXPECT_TRUE((s.*row.command)());
        EXPECT_EQ(s.Current(), row.current);
        EXPECT_EQ(s.PicturePath(), files[row.current]);
        EXPECT_EQ(s.Level(), row.level);
    }
}

TEST_F(Transitions, APastedPictureHasNoFolderAndNoBook)
{
    ReadingSession s;
    QStringList status;
    s.SetListener({{}, [&](const QString& text) { status << text; }, {}});
    s.Open(files[1]);
    QImage pasted(12, 8, QImage::Format_ARGB32);
    pasted.fill(qRgba(255, 0, 0, 0)); // transparent: shown over white
    EXPECT_TRUE(s.OpenUnnamed(pasted));
    EXPECT_TRUE(s.PicturePath().isEmpty());
    EXPECT_EQ(s.Current(), -1);
    EXPECT_TRUE(s.Files().isEmpty());
    EXPECT_TRUE(s.Special().BookFolder().empty());
    EXPECT_FALSE(s.Next());
    EXPECT_FALSE(status.last().isEmpty()); // says why nothing happened
    s.SetMode(0);
    QImage frame;
    ASSERT_TRUE(s.Render(frame, 96, 96));
    EXPECT_EQ(frame.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_FALSE(s.OpenUnnamed(QImage()));
}

TEST_F(Transitions, PeekingShowsThePictureAsLoadedAndKeepsTheLevel)
{
    const QString red = test::WritePicture(dir.path(), QStringLiteral("red.png"), 0xFFC83C3C);
    ReadingSession s;
    s.SetMode(0);
    s.Open(red);
    s.Level4();
    s.Flip();
    QImage frame;
    s.Render(frame, 96, 96);
    const QRgb enhanced = frame.pixel(0, 0);
    EXPECT_NE(enhanced, qRgb(0xC8, 0x3C, 0x3C));
    EXPECT_TRUE(s.SetPeekOriginal(true));
    EXPECT_FALSE(s.SetPeekOriginal(true)); // no change, no redraw
    s.Render(frame, 96, 96);
    EXPECT_EQ(frame.pixel(0, 0), qRgb(0xC8, 0x3C, 0x3C));
    EXPECT_EQ(s.Level(), 4);
    EXPECT_TRUE(s.Flipped());
    EXPECT_TRUE(s.SetPeekOriginal(false));
    s.Render(frame, 96, 96);
    EXPECT_EQ(frame.pixel(0, 0), enhanced);
}

TEST(Session, SettingsTakeBackOnlyValidValuesWithoutARedraw)
{
    ReadingSession s;
    struct Row {
        int mode, basePoint;
        int wantMode, wantBase;
    };
    const Row rows[] = {{0, 1234, 0, 1234},
                        {5, 800000, 5, 800000},
                        {-1, 0, 5, 800000},
                        {6, 800001, 5, 800000},
                        {1, 1, 1, 1}};
    for (const Row& r : rows) {
        EXPECT_FALSE(s.ApplySettings(r.mode, r.basePoint));
        EXPECT_EQ(s.Mode(), r.wantMode);
        EXPECT_EQ(s.BasePoint(), r.wantBase);
    }
}

TEST(Session, HomePageQueuesPageZeroAndChangesNothing)
{
    ReadingSession s;
    EXPECT_FALSE(s.HomePage());
    ASSERT_EQ(s.Pending().Entries().size(), 1u);
    EXPECT_EQ(s.Pending().Entries()[0].page, 0);
    EXPECT_EQ(s.Level(), 0);
}

TEST(Session, SinglePictureNextAndPreviousReloadItAtLevelZero)
{
    QTemporaryDir dir;
    const QString only = test::WritePicture(dir.path(), QStringLiteral("only.png"));
    ReadingSession s;
    s.Open(only);
    for (Command step : {&ReadingSession::Next, &ReadingSession::Previous}) {
        s.Level4();
        EXPECT_TRUE((s.*step)());
        EXPECT_EQ(s.Current(), 0);
        EXPECT_EQ(s.Level(), 0);
        EXPECT_EQ(s.PicturePath(), only);
    }
}

TEST(Session, WithoutAPictureStepsDoNothingAndLevelsStillChange)
{
    ReadingSession s;
    EXPECT_FALSE(s.Next());
    EXPECT_FALSE(s.Previous());
    EXPECT_EQ(s.Current(), -1);
    EXPECT_EQ(s.Level(), 0);
    // Step 2 sets the selector even when there is nothing to step to.
    EXPECT_FALSE(s.Step2Next());
    EXPECT_EQ(s.Special().CaptureSelector(), 2);
    EXPECT_EQ(s.Level(), 0);
    s.Level2();
    s.Flip();
    EXPECT_EQ(s.Level(), 2);
    EXPECT_TRUE(s.Flipped());
    QImage frame;
    EXPECT_FALSE(s.Render(frame, 96, 96));
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(s.Pending().Entries().empty());
}

TEST(Session, FailedLoadLeavesNoPictureKeepsThePositionAndSaysWhy)
{
    QTemporaryDir dir;
    const QString a = test::WritePicture(dir.path(), QStringLiteral("a.png"));
    const QString b = test::WritePicture(dir.path(), QStringLiteral("b.png"));
    QStringList status;
    ReadingSession s;
    s.SetListener({{}, [&](const QString& text) { status << text; }, {}});
    s.Open(a);
    QFile::remove(b);
    s.Next();
    EXPECT_FALSE(s.CurrentPicture());
    EXPECT_EQ(s.Current(), 1);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("b.png")));
    EXPECT_TRUE(s.Pending().Entries().empty()); // the reason is not a message
    s.Next();
    EXPECT_EQ(s.PicturePath(), a);
}

TEST(Session, FlippedNoticeFollowsAFlipOrANewPictureNotARedraw)
{
    QTemporaryDir dir;
    const QString a = test::WritePicture(dir.path(), QStringLiteral("a.png"));
    ReadingSession s;
    s.SetMode(0);
    s.Open(a);
    auto notices = [&s] {
        QImage frame;
        s.Render(frame, 96, 96);
        return s.Pending().Take().size();
    };
    EXPECT_EQ(notices(), 0u); // not flipped
    s.Flip();
    EXPECT_EQ(notices(), 1u);
    EXPECT_EQ(notices(), 0u); // a mere redraw
    s.Level2();
    EXPECT_EQ(notices(), 0u); // a level change
    s.Open(a);
    EXPECT_EQ(notices(), 1u); // a new picture drawn flipped
}

TEST(Session, StepThreeWritesTheNextMapOnlyForCapturesOfTheSizeDrawnLast)
{
    QTemporaryDir dir;
    const QString page =
        test::WritePicture(dir.path(), QStringLiteral("p1.png"), 0xFF808080, 20, 10);
    test::WritePicture(dir.path(), QStringLiteral("p2.png"), 0xFFFF0000, 20, 10);
    test::WritePicture(dir.path(), QStringLiteral("p3.png"), 0xFFFF0000, 30, 10);
    ReadingSession s;
    s.SetMode(5);
    s.Open(page);
    s.Level1();
    Draw(s);

    // Nothing captured yet: refused, and the counter stays.
    s.ExtractStep3();
    EXPECT_EQ(s.Pending().Texts(), std::vector<std::string>{special::kCaptureSizeMismatch});
    s.Pending().Clear();
    EXPECT_EQ(s.Special().MapCount(), 0);

    s.ExtractStep1();
    Draw(s);
    s.Step2Next();
    Draw(s);
    s.ExtractStep3();
    EXPECT_EQ(s.Pending().Texts(), std::vector<std::string>{special::kMapSaved});
    s.Pending().Clear();
    EXPECT_TRUE(QFile::exists(dir.path() + "/map1.dat"));
    EXPECT_EQ(s.Special().MapCount(), 1);

    // The marked copy is another size than the picture drawn last.
    s.Step2Next();
    Draw(s);
    s.ExtractStep3();
    EXPECT_EQ(s.Pending().Texts(), std::vector<std::string>{special::kCaptureSizeMismatch});
    EXPECT_EQ(s.Special().MapCount(), 1);
    EXPECT_FALSE(QFile::exists(dir.path() + "/map2.dat"));
}

} // namespace
