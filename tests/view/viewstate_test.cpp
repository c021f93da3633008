#include "testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using view::CImageViewerView;

TEST(ViewState, CommandsOutsideTheViewAreRefused)
{
    // Step 3 writes into the book folder and has something to say; no box may block.
    QTemporaryDir dir;
    test::ViewHarness h;
    h.Open(test::WritePicture(dir.path(), QStringLiteral("a.png")));
    CImageViewerView& v = h.view;
    for (int id :
         {int(view::ID_APP_ABOUT), int(view::ID_FILE_NEW), int(view::ID_BLANK_32801), 0, 12345})
        EXPECT_FALSE(v.ExecuteCommand(id)) << id;
    // Every other command of the table runs (dialogs excepted: they would block).
    for (const auto& command : view::kCommands) {
        if (!command.RunsInView())
            continue;
        if (command.view != view::ViewAction::OpenDialog &&
            command.view != view::ViewAction::Print &&
            command.view != view::ViewAction::PrintDirect &&
            command.view != view::ViewAction::PrintPreview) {
            EXPECT_TRUE(v.ExecuteCommand(command.id)) << command.id;
        }
    }
}

TEST(ViewState, SettingsCopyBackModeAndBasePointWithoutRedrawing)
{
    test::ViewHarness h;
    QTemporaryDir dir;
    h.Open(test::WritePicture(dir.path(), QStringLiteral("a.png")));
    h.view.ExecuteCommand(view::ID_LEVEL2);
    h.Paint();
    const int frames = h.view.FrameCount();

    // Cancel hands back what the dialog was given.
    int seenMode = -1;
    int seenBase = -1;
    h.view.SetSettingsHook([&](int& mode, int& base) {
        seenMode = mode;
        seenBase = base;
    });
    h.view.ExecuteCommand(view::ID_SETTINGS);
    EXPECT_EQ(seenMode, 1);
    EXPECT_EQ(seenBase, 60060);
    EXPECT_EQ(h.view.Session().Mode(), 1);
    EXPECT_EQ(h.view.Session().BasePoint(), 60060);

    h.view.SetSettingsHook([](int& mode, int& base) {
        mode = 0;
        base = 1234;
    });
    h.view.ExecuteCommand(view::ID_SETTINGS);
    EXPECT_EQ(h.view.Session().Mode(), 0);
    EXPECT_EQ(h.view.Session().BasePoint(), 1234);
    h.Paint();
    EXPECT_EQ(h.view.FrameCount(), frames); // the new mode waits for the next change
    h.view.ExecuteCommand(view::ID_LEVEL2);
    h.Paint();
    EXPECT_EQ(h.view.FrameCount(), frames + 1);
}

TEST(ViewState, HomePageAsksForPageZeroAndChangesNothing)
{
    test::ViewHarness h;
    h.view.ExecuteCommand(view::ID_HOME_PAGE);
    EXPECT_EQ(h.pages, QList<int>{0});
    EXPECT_EQ(h.view.Session().Level(), 0);
}

TEST(SinglePicture, NextAndPreviousReloadItAtLevelZero)
{
    QTemporaryDir dir;
    test::ViewHarness h;
    const QString only = test::WritePicture(dir.path(), QStringLiteral("only.png"));
    h.Open(only);
    for (int id : {int(view::ID_NEXT_PICTURE), int(view::ID_PREV_PICTURE)}) {
        h.view.ExecuteCommand(view::ID_LEVEL4);
        h.Paint();
        const int frames = h.view.FrameCount();
        h.view.ExecuteCommand(id);
        EXPECT_EQ(h.view.Session().Current(), 0);
        EXPECT_EQ(h.view.Session().Level(), 0);
        EXPECT_EQ(h.view.Session().PicturePath(), only);
        h.Paint();
        EXPECT_EQ(h.view.FrameCount(), frames + 1); // reloaded and drawn again
    }
}

TEST(NoPicture, StepsDoNothingAndSaySomething)
{
    test::ViewHarness h;
    for (int id : {int(view::ID_NEXT_PICTURE), int(view::ID_PREV_PICTURE)})
        h.view.ExecuteCommand(id);
    EXPECT_EQ(h.view.Session().Current(), -1);
    EXPECT_EQ(h.view.Session().Level(), 0);
    // Step 2 sets the selector even when there is nothing to step to.
    h.view.ExecuteCommand(view::ID_STEP2_NEXT);
    EXPECT_EQ(h.view.Session().Special().CaptureSelector(), 2);
    EXPECT_EQ(h.view.Session().Level(), 0);
    // Levels and flip work without a picture; nothing is drawn.
    h.view.ExecuteCommand(view::ID_LEVEL2);
    h.view.ExecuteCommand(view::ID_FLIP);
    h.Paint();
    EXPECT_EQ(h.view.Session().Level(), 2);
    EXPECT_TRUE(h.view.Session().Flipped());
    EXPECT_TRUE(h.view.Frame().isNull());
    EXPECT_TRUE(h.messages.isEmpty());
}

TEST(FailedLoad, LeavesNoPictureAndKeepsThePosition)
{
    QTemporaryDir dir;
    test::ViewHarness h;
    const QString a = test::WritePicture(dir.path(), QStringLiteral("a.png"));
    const QString b = test::WritePicture(dir.path(), QStringLiteral("b.png"));
    h.Open(a);
    h.Paint();
    ASSERT_FALSE(h.view.Frame().isNull());
    QFile::remove(b);
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_FALSE(h.view.Session().CurrentPicture());
    EXPECT_EQ(h.view.Session().Current(), 1);
    EXPECT_TRUE(h.status.last().contains(QStringLiteral("b.png")));
    EXPECT_TRUE(h.messages.isEmpty()); // the reason is not a message box
    h.Paint();
    EXPECT_TRUE(h.view.Frame().isNull()); // the old picture is gone
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE);
    EXPECT_EQ(h.view.Session().PicturePath(), a);
}

} // namespace
