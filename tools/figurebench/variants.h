#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace vantrel::figurebench {

/// A plate picture and its truth, transformed together: `mask` 255 figure
/// dots, 128 background dots, 0 paper; `labels` one number per dot (0 off
/// the dots). Both picture.width() × picture.height(), row-major.
struct Sample {
    QImage picture; // Format_RGB32
    std::vector<std::uint8_t> mask;
    std::vector<std::uint16_t> labels;
};

/// The ways a printed plate reaches the program: as drawn, and as a camera or
/// scanner gives it back.
enum class Variant {
    Clean,   // as drawn
    Border,  // on a sheet of paper with a wide margin, unevenly lit
    Noise,   // sensor noise
    Rotated, // a few degrees off square
    Jpeg60,  // JPEG at quality 60
    Half,    // half size
    Double,  // double size
    Photo,   // border, light, rotation, noise and JPEG 60 at once
};

const std::vector<Variant>& AllVariants();
const char* VariantName(Variant v);

/// `sample` as the variant shows it; `seed` decides the random parts. The
/// truth follows the geometry without blending.
Sample MakeVariant(const Sample& sample, Variant v, std::uint64_t seed);

/// JPEG round trip at `quality`.
QImage JpegRoundTrip(const QImage& image, int quality);

} // namespace vantrel::figurebench
