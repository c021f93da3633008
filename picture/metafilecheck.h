#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrel::pictures {

/// What our own reading of a metafile's structure found, before any library
/// sees the bytes. The libraries trust offsets and sizes in the file (a
/// description past the end, a largest record of gigabytes), so every one they
/// use is checked here against the file's size.
struct MetafileLayout {
    /// Why the file is refused (an English text for translation in the
    /// "picture" context), or nullptr when its structure is sound.
    const char* problem = nullptr;
    /// The picture's size in HIMETRIC as the header declares it: the frame of
    /// an enhanced metafile, the bounding box of a placeable Windows metafile
    /// (0 × 0 for a Windows metafile without the placeable header).
    long long hmWidth = 0;
    long long hmHeight = 0;
    /// Records checked: up to the end record of an enhanced metafile, all of
    /// a Windows metafile.
    std::size_t records = 0;

    explicit operator bool() const { return problem == nullptr; }
};

/// Size of the EMF header record without its extensions.
inline constexpr std::size_t kEmfHeaderMinBytes = 88;
/// Size of the placeable header that may precede a Windows metafile.
inline constexpr std::size_t kPlaceableBytes = 22;
/// Size of the Windows metafile header.
inline constexpr std::size_t kWmfHeaderBytes = 18;

/// Checks an enhanced metafile: the header record (its size, the description,
/// the pixel format, the palette count, the declared file size), then every
/// record in turn (a size of at least 8, a multiple of 4, within the file; EMF+
/// records inside comments likewise within their comment) up to the end
/// record, whose palette must lie inside it.
MetafileLayout CheckEnhancedMetafile(std::span<const std::uint8_t> bytes);

/// Checks a Windows metafile, with or without the placeable header: the
/// header (type, size, version, largest record within the file), then every
/// record in turn (at least 3 words, no larger than the declared largest,
/// within the file) to the end of the file, for libwmf plays on past an end
/// record that is not the last; an end record there must be. A bitmap inside a record may have
/// at most `maxBitmapPixels` pixels and, uncompressed, its rows must be in the
/// record: libwmf allocates what its header declares before reading it.
MetafileLayout CheckWindowsMetafile(std::span<const std::uint8_t> bytes,
                                    long long maxBitmapPixels = 128'000'000);

} // namespace vantrel::pictures
