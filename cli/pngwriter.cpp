#include "cli/pngwriter.h"

#include <QBuffer>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>

// Writing PNG is most of the time of `read` on a large picture: with Qt's
// writer (libpng's adaptive filters, deflate level 6), zlib's match search
// takes about 95 % of the run. On photographs the filtered rows are noise
// around zero, where long matches are rare: the Paeth filter with run-length
// matches only (Z_RLE) is several times faster and a few per cent smaller
// (bench/png_bench). On drawn pictures with long repeats it is worse, so a
// sample of rows decides between it, the Up filter with full deflate, and the
// usual encoding, which is kept when neither is smaller.

namespace vantrel::cli {
namespace {

constexpr const char* kWriteFailed = "write failed";

struct Target {
    QIODevice* device;
    char error[160];
};

void WriteData(png_structp png, png_bytep data, png_size_t size)
{
    auto* target = static_cast<Target*>(png_get_io_ptr(png));
    if (target->device->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        png_error(png, kWriteFailed);
}

void FlushData(png_structp) {}

void OnError(png_structp png, png_const_charp message)
{
    auto* target = static_cast<Target*>(png_get_io_ptr(png));
    if (target != nullptr && target->error[0] == '\0')
        qstrncpy(target->error, message, sizeof target->error);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The encoder proper. Only plain data lives in this frame, as libpng leaves
// it by longjmp on an error. `image` is Format_RGB32 or Format_ARGB32.
bool Encode(const QImage& image, PngChoice choice, Target& target)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnError, OnWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &target, WriteData, FlushData);
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The resolution, as Qt's writer stores it.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()),
                     png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    switch (choice.encoding) {
    case PngEncoding::PaethRle:
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
        png_set_compression_strategy(png, Z_RLE);
        png_set_compression_level(png, 1);
        break;
    case PngEncoding::UpDeflate:
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
        png_set_compression_level(png, 6);
        break;
    case PngEncoding::Level:
        png_set_compression_level(png, std::clamp(choice.level, 0, 9));
        break;
    }
    png_write_info(png, info);
    // QImage keeps 32-bit pixels as 0xAARRGGBB words.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    if (alpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Bands of rows spread over the picture, as one picture.
QImage SampleRows(const QImage& image)
{
    constexpr int kBands = 8;
    constexpr int kBandRows = 12;
    if (image.height() <= kBands * kBandRows * 2)
        return image;
    QImage sample(image.width(), kBands * kBandRows, image.format());
    if (sample.isNull())
        return image;
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    for (int band = 0; band < kBands; ++band) {
        const int first = int(qint64(image.height() - kBandRows) * band / (kBands - 1));
        for (int r = 0; r < kBandRows; ++r)
            std::copy_n(image.constScanLine(first + r), rowBytes,
                        sample.scanLine(band * kBandRows + r));
    }
    return sample;
}

QImage Prepared(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

qint64 SampleSize(const QImage& sample, PngChoice choice)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Target target{&buffer, {}};
    return Encode(sample, choice, target) ? buffer.size() : -1;
}

} // namespace

PngChoice ChoosePngEncoding(const QImage& image, const PngSettings& settings)
{
    constexpr PngChoice kUsual{PngEncoding::Level, 6};
    if (settings.level >= 0)
        return {PngEncoding::Level, std::min(settings.level, 9)};
    const QImage sample = SampleRows(Prepared(image));
    const qint64 rle = SampleSize(sample, {PngEncoding::PaethRle});
    const qint64 deflate = SampleSize(sample, {PngEncoding::UpDeflate});
    const qint64 usual = SampleSize(sample, kUsual);
    const PngChoice fast{deflate < rle ? PngEncoding::UpDeflate : PngEncoding::PaethRle};
    return std::min(rle, deflate) <= usual ? fast : kUsual;
}

QString WritePng(const QImage& image, QIODevice& device, const PngSettings& settings)
{
    const QImage prepared = Prepared(image);
    if (prepared.isNull())
        return QStringLiteral("not enough memory to convert the picture");
    Target target{&device, {}};
    if (Encode(prepared, ChoosePngEncoding(prepared, settings), target))
        return {};
    if (target.error[0] == '\0')
        return QStringLiteral("cannot set up the PNG encoder");
    if (qstrcmp(target.error, kWriteFailed) == 0)
        return device.errorString();
    return QString::fromLatin1(target.error);
}

} // namespace vantrel::cli
