#include "testutil.h"

#include "view/zoom.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using view::Zoom;

TEST(Zoom, PlacesLargeAndSmallPicturesAsEachModeSays)
{
    const QSizeF area(400, 300);
    struct Case {
        const char* name;
        Zoom::Mode mode;
        double factor;
        QSizeF picture;
        double dpr;
        QRectF placed;
    };
    const Case cases[] = {
        // As the program always drew: device pixels, top-left.
        {"device, large", Zoom::Mode::Device, 1, {1600, 600}, 1, {0, 0, 1600, 600}},
        {"device, scaled desktop", Zoom::Mode::Device, 1, {800, 600}, 2, {0, 0, 400, 300}},
        // Fit: a larger picture whole and centred, a smaller one at its size, centred.
        {"fit, wide", Zoom::Mode::Fit, 1, {1600, 600}, 1, {0, 75, 400, 150}},
        {"fit, tall", Zoom::Mode::Fit, 1, {300, 600}, 1, {125, 0, 150, 300}},
        {"fit, small", Zoom::Mode::Fit, 1, {100, 50}, 1, {150, 125, 100, 50}},
        {"fit, small, scaled desktop", Zoom::Mode::Fit, 1, {100, 50}, 2, {150, 125, 100, 50}},
        // A factor counts logical pixels.
        {"200 %", Zoom::Mode::Factor, 2, {100, 50}, 1, {100, 100, 200, 100}},
        {"200 %, larger than the view", Zoom::Mode::Factor, 2, {400, 50}, 1, {0, 100, 800, 100}},
    };
    for (const Case& c : cases) {
        Zoom z;
        if (c.mode == Zoom::Mode::Fit)
            z.SetFit(true);
        else if (c.mode == Zoom::Mode::Factor)
            z.SetFactor(c.factor);
        EXPECT_EQ(z.Placement(c.picture, area, c.dpr), c.placed) << c.name;
    }
}

TEST(Zoom, StepsFromWhatIsShownAndStaysInBounds)
{
    Zoom z;
    z.SetFit(true);
    z.ZoomIn({800, 600}, {400, 300}, 1); // shown at 50 %
    EXPECT_DOUBLE_EQ(z.Factor(), 0.5 * Zoom::kStep);
    for (int i = 0; i < 100; ++i)
        z.ZoomIn({800, 600}, {400, 300}, 1);
    EXPECT_DOUBLE_EQ(z.Factor(), Zoom::kMax);
    for (int i = 0; i < 100; ++i)
        z.ZoomOut({800, 600}, {400, 300}, 1);
    EXPECT_DOUBLE_EQ(z.Factor(), Zoom::kMin);
    z.SetActualSize();
    EXPECT_DOUBLE_EQ(z.Scale({800, 600}, {400, 300}, 2), 1.0);
}

TEST(ViewZoom, FitShowsALargePictureWholeWithoutScrollBars)
{
    QTemporaryDir dir;
    test::ViewHarness h;
    h.Open(test::WritePicture(dir.path(), QStringLiteral("big.png"), 0xFF336699, 1200, 900));
    h.Paint();
    EXPECT_GT(h.view.horizontalScrollBar()->maximum(), 0); // drawn 1:1 by default
    h.view.ExecuteCommand(view::ID_VIEW_FIT);
    EXPECT_TRUE(h.view.IsChecked(view::Check::Fit));
    h.Paint();
    EXPECT_EQ(h.view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(h.view.verticalScrollBar()->maximum(), 0);
    const QRectF r = h.view.FrameRect();
    EXPECT_LE(r.width(), h.view.viewport()->width() + 0.5);
    EXPECT_LE(r.height(), h.view.viewport()->height() + 0.5);
    EXPECT_TRUE(h.view.InfoText().contains(QStringLiteral("big.png")));
    EXPECT_TRUE(h.view.InfoText().contains(QStringLiteral("1/1")));
    EXPECT_TRUE(h.view.InfoText().contains(QStringLiteral("1200×900")));
    // The frame itself keeps the picture's own pixels.
    EXPECT_EQ(h.view.Frame().size(), QSize(1200, 900));
}

TEST(ViewFiles, DropAndPasteOpenPictures)
{
    QTemporaryDir dir;
    test::ViewHarness h;
    const QString dropped = test::WritePicture(dir.path(), QStringLiteral("dropped.png"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    EXPECT_TRUE(h.view.OpenDropped(data));
    EXPECT_EQ(h.view.Session().PicturePath(), dropped);

    QImage pasted(10, 10, QImage::Format_RGB32);
    pasted.fill(qRgb(1, 2, 3));
    QApplication::clipboard()->setImage(pasted);
    h.view.ExecuteCommand(view::ID_PASTE_PICTURE);
    EXPECT_TRUE(h.view.Session().PicturePath().isEmpty());
    ASSERT_TRUE(h.view.Session().CurrentPicture());
    EXPECT_EQ(h.view.Session().CurrentPicture()->PixelSize(96, 96), QSize(10, 10));

    // Copy hands over the frame as shown.
    h.view.Session().SetMode(0);
    h.Paint();
    h.view.ExecuteCommand(view::ID_COPY_FRAME);
    EXPECT_EQ(QApplication::clipboard()->image().pixel(0, 0), qRgb(1, 2, 3));
}

} // namespace
