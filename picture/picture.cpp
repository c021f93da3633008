#include "picture/picture.h"

#include "picture/imageadapter.h"
#include "picture/metafile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel::pictures {
namespace {

// A decoded raster picture, 96 pixels per inch, composed over white. Its
// pixels are kept in frame-buffer form (top byte 0), so that the frame of the
// same size is one plain copy.
class RasterPicture final : public Picture {
  public:
    explicit RasterPicture(QImage image)
        : Picture(MulDiv(image.width(), kHimetricPerInch, kScreenDpi),
                  MulDiv(image.height(), kHimetricPerInch, kScreenDpi)),
          m_pixels(std::move(image))
    {
        const ImageView view = ViewOf(m_pixels);
        std::uint32_t* p = view.pixels;
        for (std::size_t i = 0, n = view.count(); i < n; ++i)
            p[i] &= 0x00FFFFFFu;
    }

    void Render(ImageView target) const override
    {
        if (target.width == m_pixels.width() && target.height == m_pixels.height()) {
            // Format_RGB32 rows have no padding: the whole picture is one block.
            std::memcpy(target.pixels, m_pixels.constBits(), target.count() * 4);
            return;
        }
        // Printers and previews: scale a copy in the form Qt expects.
        QImage opaque = m_pixels.copy();
        SetOpaque(ViewOf(opaque));
        CopyToBuffer(opaque.scaled(target.width, target.height, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation),
                     target);
    }

  private:
    QImage m_pixels; // Format_RGB32 layout, top byte 0
};

} // namespace

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long p = static_cast<long long>(number) * numerator;
    // Round half away from zero, as the platform routine does.
    const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    const long long q =
        ((p < 0) != (denominator < 0)) ? (p - half) / denominator : (p + half) / denominator;
    // Like the platform routine, -1 when the result does not fit.
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

QSize Picture::PixelSize(int dpiX, int dpiY) const
{
    return {MulDiv(m_hmWidth, dpiX, kHimetricPerInch), MulDiv(m_hmHeight, dpiY, kHimetricPerInch)};
}

bool FitsInMemory(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide &&
           qint64(size.width()) * size.height() * 4 <= kMaxPictureBytes;
}

namespace {

LoadResult TooLarge(const QString& path, QSize size)
{
    return {nullptr, QCoreApplication::translate("picture", "%1 is too large (%2 × %3 pixels)")
                         .arg(path)
                         .arg(size.width())
                         .arg(size.height())};
}

} // namespace

std::unique_ptr<Picture> PictureFromImage(QImage image)
{
    if (image.isNull())
        return nullptr;
    return std::make_unique<RasterPicture>(ComposeOverWhite(std::move(image)));
}

LoadResult LoadPictureFile(const QString& path)
{
    // A pipe or a device named like a picture would block the reader or never end.
    if (!QFileInfo(path).isFile())
        return {nullptr,
                QCoreApplication::translate("picture", "Cannot read %1: not a file").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, QCoreApplication::translate("picture", "Cannot open %1: %2")
                             .arg(path, file.errorString())};

    // The format is told by the bytes, never by the name.
    const MetafileKind kind = DetectMetafile(file.peek(64));
    if (kind != MetafileKind::None) {
        if (file.size() > kMaxMetafileBytes)
            return {nullptr, QCoreApplication::translate("picture", "%1 is too large").arg(path)};
        return LoadMetafile(file.readAll(), kind, path);
    }

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Qt's own default limit is a quarter of ours.
    reader.setAllocationLimit(int(kMaxPictureBytes >> 20));
    const QSize size = reader.size();
    if (size.isValid() && !FitsInMemory(size))
        return TooLarge(path, size);
    QImage image = reader.read();
    if (image.isNull())
        return {nullptr, QCoreApplication::translate("picture", "Cannot read %1: %2")
                             .arg(path, reader.errorString())};
    // A format that tells no size beforehand may still decode to fewer bits a pixel.
    if (!FitsInMemory(image.size()))
        return TooLarge(path, image.size());
    return {std::make_unique<RasterPicture>(ComposeOverWhite(std::move(image))), {}};
}

} // namespace vantrel::pictures
