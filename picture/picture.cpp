#include "picture/picture.h"

#include "picture/imageadapter.h"
#include "picture/metafile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::pictures {
namespace {

// A decoded raster picture, 96 pixels per inch, composed over white, kept as
// the decoder made it: frames are made straight from its pixels, which take
// the top byte they need on the way.
class RasterPicture final : public Picture {
  public:
    explicit RasterPicture(QImage image)
        : Picture(MulDiv(image.width(), kHimetricPerInch, kScreenDpi),
                  MulDiv(image.height(), kHimetricPerInch, kScreenDpi)),
          m_pixels(std::move(image))
    {
    }

    void Render(ImageView target) const override
    {
        const ConstImageView own = Pixels();
        if (target.width == own.width && target.height == own.height) {
            // Format_RGB32 rows have no padding: the whole picture is one block.
            const std::uint32_t* __restrict src = own.pixels;
            std::uint32_t* __restrict dst = target.pixels;
            for (std::size_t i = 0, n = target.count(); i < n; ++i)
                dst[i] = src[i] & 0x00FFFFFFu;
            return;
        }
        // Printers and previews; Format_RGB32 pixels are opaque as decoded.
        CopyToBuffer(m_pixels.scaled(target.width, target.height, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation),
                     target);
    }

    [[nodiscard]] ConstImageView Pixels() const override
    {
        return {reinterpret_cast<const std::uint32_t*>(m_pixels.constBits()), m_pixels.width(),
                m_pixels.height()};
    }

    // Format_RGB32 pixels are opaque as decoded: the frame of the picture as
    // loaded is the picture itself.
    [[nodiscard]] QImage SharedFrame() const override { return m_pixels; }

    QImage Take() { return std::move(m_pixels); }

  private:
    QImage m_pixels; // Format_RGB32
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

LoadResult Refuse(const QString& error, const LoadReport& report)
{
    return {nullptr, error, report};
}

// Icons are read whole: the image Qt decodes may lie anywhere in the file.
constexpr qint64 kMaxIconBytes = qint64(16) << 20;

LoadResult LoadRaster(QIODevice& device, const QString& name, PictureBudget& budget,
                      LoadReport& report)
{
    QByteArray iconBytes;
    QBuffer iconBuffer(&iconBytes);
    QIODevice* source = &device;
    QSize size;
    if (report.format == PictureFormat::Ico) {
        if (device.size() > kMaxIconBytes)
            return Refuse(
                QCoreApplication::translate("picture", "Cannot read %1: the icon file is too large")
                    .arg(name),
                report);
        iconBytes = device.readAll();
        iconBuffer.open(QIODevice::ReadOnly);
        source = &iconBuffer;
        size = IconImageSize(iconBytes);
    }
    // Only the reader of the format the bytes showed: no other installed
    // reader is ever asked.
    QImageReader reader(source, QtFormatName(report.format));
    reader.setAutoDetectImageFormat(false);
    if (report.format != PictureFormat::Ico)
        size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return Refuse(QCoreApplication::translate(
                          "picture", "Cannot read %1: its size cannot be read from its header (%2)")
                          .arg(name, reader.errorString()),
                      report);

    PictureBudget::Hold hold;
    report.budget = budget.Reserve(size, hold);
    if (!report.budget.allowed)
        return Refuse(report.budget.Explain(name), report);

    report.decoderStarted = true;
    QImage image = reader.read();
    if (image.isNull())
        return Refuse(QCoreApplication::translate("picture", "Cannot read %1: %2")
                          .arg(name, reader.errorString()),
                      report);
    // A header that told less than the decoder made is not believed either.
    if (qint64(image.width()) * image.height() > report.budget.pixels)
        return Refuse(QCoreApplication::translate(
                          "picture", "Cannot read %1: it decodes larger than its header says")
                          .arg(name),
                      report);
    auto picture = std::make_unique<RasterPicture>(ComposeOverWhite(std::move(image)));
    picture->KeepHold(std::move(hold));
    return {std::move(picture), {}, report};
}

} // namespace

std::unique_ptr<Picture> PictureFromImage(QImage image)
{
    if (image.isNull())
        return nullptr;
    return std::make_unique<RasterPicture>(ComposeOverWhite(std::move(image)));
}

LoadResult LoadPictureDevice(QIODevice& device, const QString& name, PictureBudget& budget)
{
    LoadReport report;
    // The format is told by the bytes, never by the name, and only within the list.
    const QByteArray head = device.peek(kFormatHeadBytes);
    report.format = DetectPictureFormat(head);
    if (report.format == PictureFormat::Unknown) {
        const QString other = NameOtherFormat(head);
        const QString why =
            other.isEmpty()
                ? QCoreApplication::translate(
                      "picture", "Cannot read %1: not a picture format that is read (%2)")
                      .arg(name, AllowedFormatList())
                : QCoreApplication::translate("picture",
                                              "Cannot read %1: %2 pictures are not read, only %3")
                      .arg(name, other, AllowedFormatList());
        return Refuse(why, report);
    }
    if (IsMetafile(report.format)) {
        if (device.size() > kMaxMetafileBytes)
            return Refuse(QCoreApplication::translate("picture", "%1 is too large").arg(name),
                          report);
        const MetafileKind kind =
            report.format == PictureFormat::Emf ? MetafileKind::Enhanced : MetafileKind::Windows;
        return LoadMetafile(device.readAll(), kind, name, budget);
    }
    return LoadRaster(device, name, budget, report);
}

QImage TakePixels(std::unique_ptr<Picture>& picture)
{
    auto* raster = dynamic_cast<RasterPicture*>(picture.get());
    if (raster == nullptr)
        return {};
    QImage pixels = raster->Take();
    picture.reset();
    return pixels;
}

LoadResult LoadPicturePath(const std::filesystem::path& path, PictureBudget& budget)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.native()));
    // Not blocking on a pipe, and the file checked is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        return {nullptr,
                QCoreApplication::translate("picture", "Cannot open %1: %2").arg(name, reason),
                {}};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {nullptr,
                QCoreApplication::translate("picture", "Cannot read %1: not a file").arg(name),
                {}};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {nullptr,
                QCoreApplication::translate("picture", "Cannot open %1: %2")
                    .arg(name, file.errorString()),
                {}};
    }
    return LoadPictureDevice(file, name, budget);
}

LoadResult LoadPictureFile(const QString& path, PictureBudget& budget)
{
    return LoadPicturePath(std::filesystem::path(QFile::encodeName(path).toStdString()), budget);
}

LoadResult LoadPictureFile(const QString& path)
{
    PictureBudget budget;
    return LoadPictureFile(path, budget);
}

} // namespace vantrel::pictures
