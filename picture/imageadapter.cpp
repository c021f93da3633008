#include "picture/imageadapter.h"

#include "frame/stages.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace vantrel::pictures {

QImage ComposeOverWhite(QImage image)
{
    // Returned by move, so the caller's picture is the only owner of its
    // pixels and writing them never copies the whole frame first.
    if (image.format() == QImage::Format_RGB32)
        return image;
    if (!image.hasAlphaChannel())
        return std::move(image).convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

void CopyToBuffer(const QImage& image, ImageView target)
{
    const int w = std::min(target.width, image.width());
    const int h = std::min(target.height, image.height());
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t* dst = target.pixels + std::size_t(y) * std::size_t(target.width);
        for (int x = 0; x < w; ++x)
            dst[x] = src[x] & 0x00FFFFFFu;
    }
}

ImageView ViewOf(QImage& image)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        return {};
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height()};
}

void SetOpaque(ImageView buffer)
{
    frame::SetTop(buffer, frame::kOpaqueTop);
}

QImage ToQImage(ConstImageView buffer)
{
    QImage out(buffer.width, buffer.height, QImage::Format_RGB32);
    if (out.isNull())
        return out; // too large for a QImage, or no memory
    for (int y = 0; y < buffer.height; ++y) {
        const std::uint32_t* src = buffer.pixels + std::size_t(y) * std::size_t(buffer.width);
        auto* dst = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < buffer.width; ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
    return out;
}

} // namespace vantrel::pictures
