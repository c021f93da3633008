#include "picture/metafilecheck.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vantrel::pictures {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t U32(Bytes b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(Bytes b, std::size_t at)
{
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
std::int32_t S32(Bytes b, std::size_t at)
{
    return static_cast<std::int32_t>(U32(b, at));
}
std::int16_t S16(Bytes b, std::size_t at)
{
    return static_cast<std::int16_t>(U16(b, at));
}

MetafileLayout Refuse(const char* problem)
{
    MetafileLayout layout;
    layout.problem = problem;
    return layout;
}

// Record types of the enhanced metafile that the checks look into.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrComment = 70;
constexpr std::uint32_t kEmfPlusIdentifier = 0x2B464D45; // "EMF+"

// EMF+ records inside one comment: each within the comment, its data within itself.
const char* CheckEmfPlus(Bytes record)
{
    const std::size_t dataSize = U32(record, 8);
    if (dataSize > record.size() - 12)
        return QT_TRANSLATE_NOOP("picture", "a comment record is longer than its record");
    if (dataSize < 4 || U32(record, 12) != kEmfPlusIdentifier)
        return nullptr;
    const Bytes plus = record.subspan(16, dataSize - 4);
    for (std::size_t at = 0; at < plus.size();) {
        if (plus.size() - at < 12)
            return QT_TRANSLATE_NOOP("picture", "an EMF+ record is cut short");
        const std::size_t size = U32(plus, at + 4);
        const std::size_t data = U32(plus, at + 8);
        if (size < 12 || size % 4 != 0 || size > plus.size() - at || data > size - 12)
            return QT_TRANSLATE_NOOP("picture", "an EMF+ record has an impossible size");
        at += size;
    }
    return nullptr;
}

const char* CheckEmfHeader(Bytes file, std::size_t headerSize)
{
    const std::size_t fileSize = file.size();
    if (U32(file, 48) > fileSize)
        return QT_TRANSLATE_NOOP("picture", "the enhanced metafile is cut short");
    // The description lies within the header record; an empty one names no
    // place at all, or one inside the header.
    const std::uint64_t descriptionChars = U32(file, 60);
    const std::uint64_t descriptionAt = U32(file, 64);
    if ((descriptionChars > 0 || descriptionAt != 0) &&
        (descriptionAt < kEmfHeaderMinBytes || descriptionAt + 2 * descriptionChars > headerSize))
        return QT_TRANSLATE_NOOP("picture", "the description lies outside the header");
    if (std::uint64_t(U32(file, 68)) * 4 > fileSize)
        return QT_TRANSLATE_NOOP("picture", "the palette is larger than the file");
    if (headerSize >= 100) {
        const std::uint64_t formatBytes = U32(file, 88);
        const std::uint64_t formatAt = U32(file, 92);
        if ((formatBytes > 0 || formatAt != 0) &&
            (formatAt < kEmfHeaderMinBytes || formatAt + formatBytes > headerSize))
            return QT_TRANSLATE_NOOP("picture", "the pixel format lies outside the header");
    }
    return nullptr;
}

const char* CheckEmfEnd(Bytes record)
{
    if (record.size() < 20)
        return QT_TRANSLATE_NOOP("picture", "the end record is cut short");
    const std::uint64_t entries = U32(record, 8);
    const std::uint64_t at = U32(record, 12);
    if (entries > 0 && (at < 16 || at + 4 * entries > record.size() - 4))
        return QT_TRANSLATE_NOOP("picture", "the palette lies outside the end record");
    return nullptr;
}

// Where the device-independent bitmap starts in the parameters of the
// records that carry one (0: the record carries none).
std::size_t BitmapOffset(std::uint16_t function)
{
    switch (function) {
    case 0x0940: // DIBBITBLT
        return 16;
    case 0x0B41: // DIBSTRETCHBLT
        return 20;
    case 0x0F43: // STRETCHDIB
        return 22;
    case 0x0D33: // SETDIBTODEV
        return 18;
    case 0x0142: // DIBCREATEPATTERNBRUSH
        return 4;
    default:
        return 0;
    }
}

// Pixels a run-length coded bitmap may have for each byte of its record: a
// run of up to 255 pixels takes two bytes, and a page is rarely one run.
constexpr long long kPixelsPerCodedByte = 256;

// A bitmap of a Windows metafile record, before libwmf allocates what its
// header declares: a header of a known kind, at most `maxPixels`, and its
// rows in the record (coded ones within reason of the bytes there).
const char* CheckBitmap(Bytes bitmap, long long maxPixels)
{
    if (bitmap.size() < 12)
        return nullptr; // the short form of the record, without a bitmap
    const std::uint32_t headerSize = U32(bitmap, 0);
    long long width = 0;
    long long height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    const bool known = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                       headerSize == 108 || headerSize == 124;
    if (headerSize == 12) {
        width = U16(bitmap, 4);
        height = U16(bitmap, 6);
        bits = U16(bitmap, 10);
    } else if (known && headerSize <= bitmap.size()) {
        // Only the height may be negative (rows top down); libwmf turns a
        // negative width into an allocation of gigabytes.
        width = S32(bitmap, 4);
        height = std::llabs((long long)S32(bitmap, 8));
        bits = U16(bitmap, 14);
        compression = U32(bitmap, 16);
    } else {
        return QT_TRANSLATE_NOOP("picture", "a bitmap header is damaged");
    }
    const bool runLength = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    const bool plain = (compression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 ||
                                             bits == 24 || bits == 32)) ||
                       (compression == 3 && (bits == 16 || bits == 32));
    if ((!runLength && !plain) || width <= 0 || height == 0)
        return QT_TRANSLATE_NOOP("picture", "a bitmap header is damaged");
    if (width * height > maxPixels)
        return QT_TRANSLATE_NOOP("picture", "a bitmap in the metafile is too large");
    // libwmf allocates the palette the header declares before reading it: the
    // colours used must fit the bits and the record must hold them.
    const std::uint64_t impliedColours = bits <= 8 ? (1u << bits) : 0;
    const std::uint64_t colours =
        headerSize >= 40 && U32(bitmap, 32) != 0 ? U32(bitmap, 32) : impliedColours;
    if (bits <= 8 && colours > impliedColours)
        return QT_TRANSLATE_NOOP("picture", "a bitmap header is damaged");
    const std::uint64_t paletteBytes = colours * (headerSize == 12 ? 3 : 4);
    if (headerSize + paletteBytes > bitmap.size())
        return QT_TRANSLATE_NOOP("picture", "a bitmap's palette is larger than its record");
    const long long bytes = (long long)bitmap.size();
    const long long rows = (width * bits + 31) / 32 * 4 * height;
    if ((plain && rows > bytes) || (runLength && width * height > kPixelsPerCodedByte * bytes))
        return QT_TRANSLATE_NOOP("picture", "a bitmap is larger than its record");
    return nullptr;
}

} // namespace

MetafileLayout CheckEnhancedMetafile(Bytes bytes)
{
    if (bytes.size() < kEmfHeaderMinBytes || U32(bytes, 0) != kEmrHeader)
        return Refuse(QT_TRANSLATE_NOOP("picture", "the enhanced metafile header is cut short"));
    const std::size_t headerSize = U32(bytes, 4);
    if (headerSize < kEmfHeaderMinBytes || headerSize % 4 != 0 || headerSize > bytes.size())
        return Refuse(QT_TRANSLATE_NOOP("picture", "the header record has an impossible size"));
    if (const char* problem = CheckEmfHeader(bytes, headerSize))
        return Refuse(problem);

    MetafileLayout layout;
    // The frame rectangle, in HIMETRIC; a size beyond an int is no size at all.
    layout.hmWidth = (long long)S32(bytes, 32) - S32(bytes, 24);
    layout.hmHeight = (long long)S32(bytes, 36) - S32(bytes, 28);
    if (layout.hmWidth <= 0 || layout.hmHeight <= 0 ||
        layout.hmWidth > std::numeric_limits<int>::max() ||
        layout.hmHeight > std::numeric_limits<int>::max())
        return Refuse(QT_TRANSLATE_NOOP("picture", "the metafile has no size"));

    for (std::size_t at = 0;;) {
        if (bytes.size() - at < 8)
            return Refuse(QT_TRANSLATE_NOOP("picture", "the enhanced metafile has no end record"));
        const std::uint32_t type = U32(bytes, at);
        const std::size_t size = U32(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at)
            return Refuse(QT_TRANSLATE_NOOP("picture", "a record has an impossible size"));
        if (at > 0 && type == kEmrHeader)
            return Refuse(QT_TRANSLATE_NOOP("picture", "a second header record"));
        const Bytes record = bytes.subspan(at, size);
        const char* problem = nullptr;
        if (type == kEmrComment)
            problem = size < 12 ? QT_TRANSLATE_NOOP("picture", "a comment record is cut short")
                                : CheckEmfPlus(record);
        else if (type == kEmrEof)
            problem = CheckEmfEnd(record);
        if (problem)
            return Refuse(problem);
        ++layout.records;
        if (type == kEmrEof)
            return layout;
        at += size;
    }
}

MetafileLayout CheckWindowsMetafile(Bytes bytes, long long maxBitmapPixels)
{
    MetafileLayout layout;
    std::size_t start = 0;
    if (bytes.size() >= 4 && U32(bytes, 0) == 0x9AC6CDD7u) {
        if (bytes.size() < kPlaceableBytes)
            return Refuse(QT_TRANSLATE_NOOP("picture", "the placeable header is cut short"));
        // Bounding box in units of which `inch` make an inch.
        const long long inch = U16(bytes, 14);
        const long long width = (long long)S16(bytes, 10) - S16(bytes, 6);
        const long long height = (long long)S16(bytes, 12) - S16(bytes, 8);
        if (inch == 0)
            return Refuse(QT_TRANSLATE_NOOP("picture", "the metafile has no size"));
        layout.hmWidth = std::llabs(width) * 2540 / inch;
        layout.hmHeight = std::llabs(height) * 2540 / inch;
        start = kPlaceableBytes;
    }
    const Bytes file = bytes.subspan(start);
    if (file.size() < kWmfHeaderBytes)
        return Refuse(QT_TRANSLATE_NOOP("picture", "the Windows metafile header is cut short"));
    const std::uint16_t type = U16(file, 0);
    const std::uint16_t version = U16(file, 4);
    if ((type != 1 && type != 2) || U16(file, 2) != 9 || (version != 0x0100 && version != 0x0300))
        return Refuse(QT_TRANSLATE_NOOP("picture", "the Windows metafile header is damaged"));
    // The largest record sizes the reader's one buffer: it cannot exceed the file.
    const std::uint64_t largest = U32(file, 12);
    if (largest < 3 || largest * 2 > file.size() - kWmfHeaderBytes)
        return Refuse(QT_TRANSLATE_NOOP("picture", "the largest record is larger than the file"));

    // libwmf plays on past an end record that is not the last one: every
    // record to the end of the file is checked, and only zero bytes (or too
    // few for a record) may follow the last end record.
    bool ended = false;
    for (std::size_t at = kWmfHeaderBytes;;) {
        const Bytes rest = file.subspan(at);
        if (ended && (rest.size() < 6 ||
                      std::all_of(rest.begin(), rest.end(), [](std::uint8_t b) { return b == 0; })))
            return layout;
        if (rest.size() < 6)
            return Refuse(QT_TRANSLATE_NOOP("picture", "the Windows metafile has no end record"));
        const std::uint64_t words = U32(rest, 0);
        const std::uint16_t function = U16(rest, 4);
        if (words < 3 || words > largest || words * 2 > rest.size())
            return Refuse(QT_TRANSLATE_NOOP("picture", "a record has an impossible size"));
        if (const std::size_t offset = BitmapOffset(function)) {
            const Bytes parameters = rest.subspan(6, std::size_t(words * 2) - 6);
            if (offset < parameters.size()) {
                if (const char* problem = CheckBitmap(parameters.subspan(offset), maxBitmapPixels))
                    return Refuse(problem);
            }
        }
        ++layout.records;
        ended = ended || function == 0;
        at += std::size_t(words * 2);
    }
}

} // namespace vantrel::pictures
