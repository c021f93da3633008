#include "testutil.h"

#include "vision/colourname.h"
#include "vision/highlight.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace vantrel;

constexpr QRgb kLeft = 0xC81E1E;  // the picture's left half
constexpr QRgb kRight = 0x1E8C1E; // and its right half

// A picture larger than the view, left half red and right half green, fitted
// to the view and turned, so that the pointer's point goes through the zoom
// and the turn on its way to the picture's own pixel.
class ViewColours : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(0xFF000000u | kRight);
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 600; ++x)
                image.setPixel(x, y, 0xFF000000u | kLeft);
        const QString path = dir.filePath(QStringLiteral("halves.png"));
        ASSERT_TRUE(image.save(path));
        QObject::connect(&h.view, &view::CImageViewerView::PointerColour,
                         [this](const QString& text) { colours << text; });
        h.view.Session().SetMode(0);
        h.Open(path);
        h.view.ExecuteCommand(view::ID_VIEW_FIT);
        h.view.ExecuteCommand(view::ID_FLIP);
        h.Paint();
    }

    // A viewport point a quarter of the frame in from its left or right.
    QPoint Quarter(bool left) const
    {
        const QRectF r = h.view.FrameRect();
        return QPointF(r.left() + r.width() * (left ? 0.25 : 0.75), r.center().y()).toPoint();
    }
    void Move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent move(QEvent::MouseMove, at, h.view.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(h.view.viewport(), &move);
    }

    void Click(QPoint at, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, h.view.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(h.view.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, h.view.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(h.view.viewport(), &release);
    }

    QTemporaryDir dir;
    test::ViewHarness h;
    QStringList colours;
};

TEST_F(ViewColours, ThePointerFieldNamesThePicturesOwnPixelThroughZoomAndTurn)
{
    ASSERT_LT(h.view.FrameRect().width(), 1200); // really shrunk
    // Turned, the left of the frame shows the picture's right half.
    Move(Quarter(true));
    ASSERT_FALSE(colours.isEmpty());
    EXPECT_EQ(colours.back().toStdString(),
              vision::DescribePixel(kRight, vision::Language::Chinese));
    Move(Quarter(false));
    EXPECT_EQ(colours.back().toStdString(),
              vision::DescribePixel(kLeft, vision::Language::Chinese));
    // Off the picture (the view's corner lies outside the fitted frame's
    // height band), the field empties.
    Move(QPoint(h.view.viewport()->width() / 2, 0));
    if (h.view.FrameRect().top() > 0.5) {
        EXPECT_TRUE(colours.back().isEmpty());
    }

    // The label beside the pointer shows the same text when chosen.
    auto* label = h.view.viewport()->findChild<QLabel*>(QStringLiteral("pointerColour"));
    ASSERT_TRUE(label);
    Move(Quarter(true));
    EXPECT_FALSE(label->isVisible());
    h.view.ExecuteCommand(view::ID_POINTER_COLOUR);
    EXPECT_TRUE(h.view.IsChecked(view::Check::PointerColour));
    Move(Quarter(true));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), colours.back());
}

TEST_F(ViewColours, CtrlClickHighlightsAndShiftWheelChangesTheTolerance)
{
    const QImage plain = h.view.Frame().copy();
    // Ctrl+click on the left of the turned frame picks the picture's green.
    Click(Quarter(true), Qt::ControlModifier);
    EXPECT_TRUE(h.view.IsChecked(view::Check::Highlight));
    h.Paint();
    const QImage shown = h.view.Frame();
    // Frame pixel (100, 100) shows the picture's green, (1100, 100) its red.
    EXPECT_EQ(shown.pixel(100, 100), plain.pixel(100, 100));
    EXPECT_EQ(shown.pixel(1100, 100), vision::HighlightFade(plain.pixel(1100, 100)));
    EXPECT_TRUE(h.view.InfoText().contains(QStringLiteral("ΔE≤10")));

    QWheelEvent up(QPointF(Quarter(true)), QPointF(h.view.viewport()->mapToGlobal(Quarter(true))),
                   QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase,
                   false);
    QCoreApplication::sendEvent(h.view.viewport(), &up);
    EXPECT_EQ(h.view.Session().Colours().Tolerance(), vision::kHighlightToleranceDefault + 1);
    EXPECT_TRUE(h.view.InfoText().contains(QStringLiteral("ΔE≤11")));

    // A plain click picks nothing; after the menu's item it does.
    h.view.ExecuteCommand(view::ID_CLEAR_HIGHLIGHT);
    Click(Quarter(false), Qt::NoModifier);
    EXPECT_FALSE(h.view.Session().Colours().Active());
    h.view.ExecuteCommand(view::ID_HIGHLIGHT);
    Click(Quarter(false), Qt::NoModifier);
    EXPECT_TRUE(h.view.Session().Colours().Active());
    EXPECT_EQ(h.view.Session().Colours().Tolerance(), vision::kHighlightToleranceDefault + 1);
}

} // namespace
