#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

namespace vantrel::cli {

/// How a PNG is compressed.
struct PngSettings {
    /// -1: chosen for speed by a trial on a sample of the picture's rows
    /// (see pngwriter.cpp); 0-9: zlib's level with libpng's usual adaptive
    /// filters, 9 the smallest file.
    int level = -1;
};

/// How one picture is encoded.
enum class PngEncoding {
    /// Paeth filter, run-length matches only: fast, and small on photographs.
    PaethRle,
    /// Up filter, full deflate at level 6: for drawn pictures with long repeats.
    UpDeflate,
    /// libpng's adaptive filters at a zlib level: the usual encoding.
    Level,
};

struct PngChoice {
    PngEncoding encoding;
    int level = 6; // for PngEncoding::Level
};

/// The encoding `settings` give for `image`. The automatic choice compresses
/// a sample of rows with the two fast candidates and with the usual encoding
/// (level 6), and takes the smaller candidate unless it is larger than the
/// usual encoding, which is then kept.
PngChoice ChoosePngEncoding(const QImage& image, const PngSettings& settings);

/// Writes `image` as an 8-bit RGB PNG (RGBA when it has an alpha channel) to
/// `device`. Returns an empty string on success, else the reason.
QString WritePng(const QImage& image, QIODevice& device, const PngSettings& settings = {});

} // namespace vantrel::cli
