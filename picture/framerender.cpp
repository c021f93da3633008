#include "picture/framerender.h"

#include <QCoreApplication>

#include <new>

namespace vantrel::pictures {

const Image& StampPicture()
{
    static const Image stamp = [] {
        QImage image(QStringLiteral(":/vantrel/stamp.png"));
        Image buffer(frame::kStampWidth, frame::kStampHeight);
        // A missing resource is a build fault; an all-white stamp then draws nothing.
        std::fill(buffer.pixels.begin(), buffer.pixels.end(), frame::kStampTransparent);
        // Transparent areas of the resource count as white, the stamp's see-through colour.
        if (image.width() == frame::kStampWidth && image.height() == frame::kStampHeight)
            CopyToBuffer(ComposeOverWhite(image), buffer.View());
        return buffer;
    }();
    return stamp;
}

namespace {

bool UsableSize(QSize size, QString* error)
{
    if (FitsInMemory(size))
        return true;
    if (error)
        *error = QCoreApplication::translate("picture", "The picture cannot be drawn at "
                                                        "%1 × %2 pixels")
                     .arg(size.width())
                     .arg(size.height());
    return false;
}

} // namespace

std::optional<Image> RenderPicture(const Picture& picture, int dpiX, int dpiY, QString* error)
{
    const QSize size = picture.PixelSize(dpiX, dpiY);
    if (!UsableSize(size, error))
        return std::nullopt;
    try {
        Image buffer(size.width(), size.height());
        picture.Render(buffer.View());
        return buffer;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QCoreApplication::translate("picture", "Not enough memory for the picture");
        return std::nullopt;
    }
}

namespace {

// The frame of `picture` in `buffer` (the frame's size): made from the
// picture's own pixels in one pass where the stages allow, else rendered and
// then processed in place.
void MakeFrame(const Picture& picture, ImageView buffer, frame::FrameState& state,
               special::SpecialReading& special, MessageSink& sink, std::uint32_t top)
{
    ConstImageView from = picture.Pixels();
    if (from.width != buffer.width || from.height != buffer.height || !from.pixels) {
        picture.Render(buffer);
        from = buffer;
    }
    frame::BuildFrame(from, buffer, state, special, StampPicture().View(), sink, top);
}

} // namespace

std::optional<Image> RenderFrame(const Picture& picture, int dpiX, int dpiY,
                                 frame::FrameState& state, special::SpecialReading& special,
                                 MessageSink& sink, QString* error)
{
    const QSize size = picture.PixelSize(dpiX, dpiY);
    if (!UsableSize(size, error))
        return std::nullopt;
    try {
        Image buffer(size.width(), size.height());
        MakeFrame(picture, buffer.View(), state, special, sink, 0);
        return buffer;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QCoreApplication::translate("picture", "Not enough memory for the picture");
        return std::nullopt;
    }
}

bool RenderFrameInto(QImage& image, const Picture& picture, int dpiX, int dpiY,
                     frame::FrameState& state, special::SpecialReading& special, MessageSink& sink,
                     QString* error)
{
    const QSize size = picture.PixelSize(dpiX, dpiY);
    if (!UsableSize(size, error)) {
        image = QImage();
        return false;
    }
    // A frame image of its own, of the right size, is written over: that
    // needs no new memory, whose first touch costs more than a pass.
    const bool own =
        image.size() == size && image.format() == QImage::Format_RGB32 && image.isDetached();
    if (!own && frame::IsDirectPath(state)) {
        // Without one, the picture as loaded is shown as it is, without a copy.
        QImage shared = picture.SharedFrame();
        if (shared.size() == size && shared.format() == QImage::Format_RGB32) {
            image = std::move(shared);
            return true;
        }
    }
    if (!own)
        image = QImage(size, QImage::Format_RGB32);
    const ImageView buffer = ViewOf(image);
    if (!buffer.pixels) {
        image = QImage();
        if (error)
            *error = QCoreApplication::translate("picture", "Not enough memory for the picture");
        return false;
    }
    MakeFrame(picture, buffer, state, special, sink, frame::kOpaqueTop);
    return true;
}

void MakeFrameInPlace(QImage& pixels, frame::FrameState& state, special::SpecialReading& special,
                      MessageSink& sink)
{
    const ImageView buffer = ViewOf(pixels);
    frame::BuildFrame(buffer, buffer, state, special, StampPicture().View(), sink,
                      frame::kOpaqueTop);
}

} // namespace vantrel::pictures
