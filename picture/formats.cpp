#include "picture/formats.h"

#include "picture/metafile.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstring>

namespace vantrel::pictures {
namespace {

bool StartsWith(const QByteArray& head, const char* magic, qsizetype length, qsizetype at = 0)
{
    return head.size() >= at + length && std::memcmp(head.constData() + at, magic, length) == 0;
}

std::uint32_t Le32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}
std::uint16_t Le16(const QByteArray& b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}
std::uint32_t Be32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

PictureFormat DetectPictureFormat(const QByteArray& head)
{
    switch (DetectMetafile(head)) {
    case MetafileKind::Enhanced:
        return PictureFormat::Emf;
    case MetafileKind::Windows:
        return PictureFormat::Wmf;
    case MetafileKind::None:
        break;
    }
    if (StartsWith(head, "\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (StartsWith(head, "\xFF\xD8\xFF", 3))
        return PictureFormat::Jpeg;
    if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6))
        return PictureFormat::Gif;
    if (StartsWith(head, "BM", 2) && head.size() >= 18)
        return PictureFormat::Bmp;
    if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4))
        return PictureFormat::Tiff;
    if (StartsWith(head, "RIFF", 4) && StartsWith(head, "WEBP", 4, 8))
        return PictureFormat::WebP;
    // An icon: reserved 0, type 1 (2 would be a cursor), at least one image.
    if (StartsWith(head, "\0\0\1\0", 4) && head.size() >= 6 && Le16(head, 4) > 0)
        return PictureFormat::Ico;
    if (head.size() >= 3 && head[0] == 'P' && IsSpace(head[2])) {
        switch (head[1]) {
        case '1':
        case '4':
            return PictureFormat::Pbm;
        case '2':
        case '5':
            return PictureFormat::Pgm;
        case '3':
        case '6':
            return PictureFormat::Ppm;
        default:
            break;
        }
    }
    return PictureFormat::Unknown;
}

bool IsMetafile(PictureFormat format)
{
    return format == PictureFormat::Emf || format == PictureFormat::Wmf;
}

QByteArray QtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Ico:
        return "ico";
    case PictureFormat::Tiff:
        return "tiff";
    case PictureFormat::WebP:
        return "webp";
    case PictureFormat::Pbm:
        return "pbm";
    case PictureFormat::Pgm:
        return "pgm";
    case PictureFormat::Ppm:
        return "ppm";
    case PictureFormat::Unknown:
    case PictureFormat::Emf:
    case PictureFormat::Wmf:
        break;
    }
    return {};
}

QString DisplayName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Emf:
        return QStringLiteral("EMF");
    case PictureFormat::Wmf:
        return QStringLiteral("WMF");
    case PictureFormat::WebP:
        return QStringLiteral("WebP");
    case PictureFormat::Unknown:
        return {};
    default:
        return QString::fromLatin1(QtFormatName(format)).toUpper();
    }
}

QString AllowedFormatList()
{
    return QStringLiteral("BMP, GIF, JPEG, PNG, ICO, TIFF, WebP, PBM/PGM/PPM, EMF, WMF");
}

QString NameOtherFormat(const QByteArray& head)
{
    // A copy of the first bytes only: the installed readers look at it to
    // name it, and never at the file.
    QByteArray copy = head;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QImageReader::imageFormat(&buffer)).toUpper();
}

QSize IconImageSize(const QByteArray& bytes)
{
    constexpr qsizetype kHeader = 6;
    constexpr qsizetype kEntry = 16;
    if (DetectPictureFormat(bytes.left(kFormatHeadBytes)) != PictureFormat::Ico ||
        bytes.size() < kHeader + kEntry)
        return {};
    // The first directory entry: a size byte of 0 stands for 256.
    const int w = std::uint8_t(bytes[kHeader]) == 0 ? 256 : std::uint8_t(bytes[kHeader]);
    const int h = std::uint8_t(bytes[kHeader + 1]) == 0 ? 256 : std::uint8_t(bytes[kHeader + 1]);
    const qint64 offset = Le32(bytes, kHeader + 12);
    // A PNG image inside: its own header tells the size it decodes to.
    if (offset >= 0 && offset + 24 <= bytes.size() &&
        StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8, offset)) {
        const std::uint32_t pw = Be32(bytes, offset + 16);
        const std::uint32_t ph = Be32(bytes, offset + 20);
        if (pw == 0 || ph == 0 || pw > 0x7FFFFFFFu || ph > 0x7FFFFFFFu)
            return {};
        return {int(pw), int(ph)};
    }
    return {w, h};
}

} // namespace vantrel::pictures
