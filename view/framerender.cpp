#include "view/framerender.h"

#include <QCoreApplication>

#include <new>

namespace vantrel::view {

const FrameBuffer& StampPicture()
{
    static const FrameBuffer stamp = [] {
        QImage image(QStringLiteral(":/vantrel/stamp.png"));
        FrameBuffer buffer(frame::kStampWidth, frame::kStampHeight);
        // A missing resource is a build fault; an all-white stamp then draws nothing.
        std::fill(buffer.pixels.begin(), buffer.pixels.end(), frame::kStampTransparent);
        if (image.width() == frame::kStampWidth && image.height() == frame::kStampHeight)
            CopyToBuffer(image.convertToFormat(QImage::Format_RGB32), buffer.View());
        return buffer;
    }();
    return stamp;
}

std::optional<FrameBuffer> RenderPicture(const Picture& picture, int dpiX, int dpiY,
                                         QString* error)
{
    const QSize size = picture.PixelSize(dpiX, dpiY);
    if (size.width() <= 0 || size.height() <= 0 ||
        qint64(size.width()) * size.height() * 4 > kMaxPictureBytes) {
        if (error)
            *error = QCoreApplication::translate("picture", "The picture cannot be drawn at "
                                                            "%1 × %2 pixels")
                         .arg(size.width())
                         .arg(size.height());
        return std::nullopt;
    }
    try {
        FrameBuffer buffer(size.width(), size.height());
        picture.Render(buffer.View());
        return buffer;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QCoreApplication::translate("picture", "Not enough memory for the picture");
        return std::nullopt;
    }
}

std::optional<FrameBuffer> RenderFrame(const Picture& picture, int dpiX, int dpiY,
                                       frame::FrameState& state,
                                       special::SpecialReading& special, MessageSink& sink,
                                       QString* error)
{
    auto buffer = RenderPicture(picture, dpiX, dpiY, error);
    // Level 0 with the flip off is the picture as loaded: no hook, no stamp.
    if (buffer && !frame::IsDirectPath(state))
        frame::RunStages(buffer->View(), state, special, StampPicture().View(), sink);
    return buffer;
}

} // namespace vantrel::view
