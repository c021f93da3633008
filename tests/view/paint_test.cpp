#include "clirunner.h"
#include "testutil.h"

#include "picture/framerender.h"
#include "special/fingerprints.h"

#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;

const QString kFlipped = QString::fromUtf8("该图片现在为翻转状态!!");

// Coloured, grey and near-white areas, so every stage changes something.
QString WriteChart(const QString& folder, const QString& name, int w = 300, int h = 200)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    const QString path = QDir(folder).filePath(name);
    image.save(path);
    return path;
}

class Paint : public ::testing::Test {
  protected:
    void SetUp() override { chart = WriteChart(dir.path(), QStringLiteral("chart.png")); }
    QTemporaryDir dir;
    QString chart;
    test::ViewHarness h;
};

TEST_F(Paint, DirectPathShowsThePictureAsLoaded)
{
    h.Open(chart);
    for (int mode = 0; mode <= 5; ++mode) {
        h.view.Session().SetMode(mode);
        h.view.ExecuteCommand(view::ID_ORIGINAL);
        h.Paint();
        ASSERT_FALSE(h.view.Frame().isNull());
        EXPECT_EQ(h.view.Frame(), QImage(chart).convertToFormat(QImage::Format_RGB32)) << mode;
        EXPECT_EQ(h.view.Session().PicSize(), QSize(300, 200));
    }
}

TEST_F(Paint, FrameRunsOncePerInvalidation)
{
    h.Open(chart);
    h.Paint();
    EXPECT_EQ(h.view.FrameCount(), 1);
    h.Paint();
    h.view.viewport()->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.view.FrameCount(), 1); // a re-exposure draws the cached frame
    const pictures::Picture* decoded = h.view.Session().CurrentPicture();
    h.view.ExecuteCommand(view::ID_LEVEL2);
    h.Paint();
    EXPECT_EQ(h.view.FrameCount(), 2);
    EXPECT_EQ(h.view.Session().CurrentPicture(), decoded); // a level change decodes nothing again
}

TEST_F(Paint, FlippedNoticeOnceAfterFlipOrNewPictureAndOnlyAfterThePaint)
{
    WriteChart(dir.path(), QStringLiteral("chart2.png"));
    h.view.Session().SetMode(0); // no stamps, so the turned frame is the upright one mirrored
    h.Open(chart);
    h.view.ExecuteCommand(view::ID_FLIP);
    h.view.viewport()->repaint();
    EXPECT_TRUE(h.messages.isEmpty()); // never from inside the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(h.messages, QStringList{kFlipped});

    // Closing the box repaints the covered area: no second notice.
    h.view.SetMessageHook([this](const QString& text) {
        h.messages << text;
        h.view.viewport()->repaint();
    });
    h.Paint();
    h.Paint();
    EXPECT_EQ(h.messages.size(), 1);
    h.view.ExecuteCommand(view::ID_LEVEL2); // a level change keeps quiet
    h.Paint();
    EXPECT_EQ(h.messages.size(), 1);
    h.view.ExecuteCommand(view::ID_NEXT_PICTURE); // another picture: once more
    h.Paint();
    h.Paint();
    EXPECT_EQ(h.messages, (QStringList{kFlipped, kFlipped}));
    h.view.ExecuteCommand(view::ID_FLIP); // turned back: nothing to say
    h.Paint();
    EXPECT_EQ(h.messages.size(), 2);
    const QImage upright = h.view.Frame();
    h.view.ExecuteCommand(view::ID_FLIP);
    h.Paint();
    EXPECT_EQ(h.messages.size(), 3);
    EXPECT_EQ(h.view.Frame(), upright.mirrored(true, true));
}

TEST_F(Paint, SpecialFormatMessagesFollowTheFrameInOrder)
{
    // A book folder without data.dat: whatever special-format reading has to
    // say comes after the frame is drawn, before the flipped notice, and a web
    // page it asks for opens only after a message was confirmed.
    h.Open(chart);
    h.view.Session().SetMode(1);
    h.view.ExecuteCommand(view::ID_LEVEL1);
    h.view.ExecuteCommand(view::ID_FLIP);
    h.view.viewport()->repaint();
    EXPECT_TRUE(h.log.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_FALSE(h.log.isEmpty());
    EXPECT_EQ(h.log.last(), kFlipped);
    EXPECT_FALSE(h.log.first().startsWith(QStringLiteral("page ")));
    const auto shown = h.log.size();
    h.Paint(); // a re-exposure raises nothing again
    EXPECT_EQ(h.log.size(), shown);
}

TEST_F(Paint, NumberingFlagClearedOnlyByAModeFourFrame)
{
    h.Open(chart);
    h.view.Session().SetMode(1);
    h.view.ExecuteCommand(view::ID_NUMBERING);
    h.Paint();
    EXPECT_TRUE(h.view.Session().NumberArmed());
    h.view.Session().SetMode(4);
    h.view.ExecuteCommand(view::ID_ORIGINAL); // direct path: nothing sampled
    h.Paint();
    EXPECT_TRUE(h.view.Session().NumberArmed());
    h.view.ExecuteCommand(view::ID_LEVEL1);
    h.Paint();
    EXPECT_FALSE(h.view.Session().NumberArmed());
}

TEST_F(Paint, NumberingThatCannotWriteSaysSoOnceAndDisarms)
{
    // data.dat is a link (leading nowhere): no record is written through it.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/nonexistent/vantrel/data.dat"), dir.path() + "/data.dat"));
    h.Open(WriteChart(dir.path(), QStringLiteral("page.png"), 400, 300));
    h.view.Session().SetMode(4);
    h.view.ExecuteCommand(view::ID_NUMBERING);
    h.view.SetMessageHook([this](const QString& text) {
        h.messages << text;
        h.view.viewport()->repaint(); // the box's own loop paints the view again
    });
    h.Paint();
    EXPECT_EQ(h.messages, QStringList{QString::fromUtf8(special::kFingerprintOpenError) + '\n' +
                                      QString::fromUtf8(special::kFingerprintIsLink)});
    EXPECT_FALSE(h.view.Session().NumberArmed());
    h.view.ExecuteCommand(view::ID_LEVEL2);
    h.Paint();
    EXPECT_EQ(h.messages.size(), 1);
}

TEST_F(Paint, FrameEqualsTheCommandLineReadInEveryMode)
{
    h.Open(chart);
    struct Look {
        int level;
        bool flip;
    };
    for (const Look look : {Look{0, false}, Look{2, true}, Look{3, false}, Look{0, true}}) {
        for (int mode = 0; mode <= 5; ++mode) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << " level " << look.level << " flip " << look.flip);
            h.view.Session().SetMode(mode);
            if (h.view.Session().Flipped() != look.flip)
                h.view.ExecuteCommand(view::ID_FLIP);
            h.view.ExecuteCommand(look.level == 0   ? view::ID_ORIGINAL
                                  : look.level == 2 ? view::ID_LEVEL2
                                                    : view::ID_LEVEL3);
            h.Paint();
            ASSERT_FALSE(h.view.Frame().isNull());

            const QString out = dir.path() + "/out.png";
            QStringList args{"read",    chart,
                             "-o",      out,
                             "--mode",  QString::number(mode),
                             "--level", QString::number(look.level)};
            if (look.flip)
                args << "--flip";
            const auto result = test::RunCli(args, dir.path());
            // Without data.dat, special-format reading finds no map for page 0:
            // the tool writes the frame as the viewer shows it, and fails.
            const bool noMap = mode >= 1 && mode <= 3 && look.level > 0;
            ASSERT_EQ(result.exitCode, noMap ? 1 : 0) << result.err.toStdString();
            EXPECT_EQ(h.view.Frame(), QImage(out).convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST_F(Paint, LargePictureCanBeScrolled)
{
    const QString big = WriteChart(dir.path(), QStringLiteral("big.png"), 1000, 800);
    h.Open(big);
    h.Paint();
    EXPECT_GT(h.view.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(h.view.verticalScrollBar()->maximum(), 0);
    const int frames = h.view.FrameCount();
    h.view.horizontalScrollBar()->setValue(200);
    h.Paint();
    EXPECT_EQ(h.view.FrameCount(), frames); // scrolling redraws, it does not reprocess
    // What is on screen is the frame, moved by the scroll position.
    const QImage screen = h.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage frame = h.view.Frame();
    for (const QPoint p : {QPoint(0, 0), QPoint(10, 7), QPoint(150, 100)})
        EXPECT_EQ(screen.pixel(p), frame.pixel(p + QPoint(200, 0))) << p.x() << "," << p.y();
    h.Open(chart);
    EXPECT_EQ(h.view.horizontalScrollBar()->maximum(), 0);
}

} // namespace
