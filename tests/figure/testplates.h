#pragma once

#include "core/image.h"
#include "vision/testplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::test {

/// A picture and its mask, drawn without Qt so that the finder's tests link
/// the finder alone. Mask: 255 dots of the figure a colour-normal reader sees,
/// 64 dots of a second figure, 128 other dots, 0 paper and gaps.
struct TestPlate {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> mask;

    [[nodiscard]] ConstImageView View() const { return {pixels.data(), width, height}; }
};

/// A plate of the kinds vision/testplate.h draws, with its mask.
TestPlate VisionPlate(vision::PlateKind kind, std::uint64_t seed, int size = 480);

/// Plates beyond those kinds.
enum class PlateKind {
    TwoFigures,  // a red digit for colour-normal readers, beside it a digit only a
                 // dichromat reads (close to the field for everyone else)
    WindingLine, // a line from rim to rim instead of digits
};

/// A plate `size` pixels square on near-white paper.
TestPlate DrawTestPlate(PlateKind kind, std::uint64_t seed, int size = 480);

/// Dots in a disc with colours that form no figure (from a palette at random).
TestPlate DrawDotsWithoutFigure(std::uint64_t seed, int size = 480);

// Transformations as a camera or scanner applies them; masks follow without blending.
TestPlate Rotate(const TestPlate& plate, double degrees);
TestPlate Scale(const TestPlate& plate, double factor);
/// `plate` centred on a sheet of its paper `margin` pixels wider on each side.
TestPlate OnSheet(const TestPlate& plate, int margin);
TestPlate AddNoise(const TestPlate& plate, double sigma, std::uint64_t seed);
/// What JPEG at `quality` leaves of the picture: 4:2:0 chroma, 8×8 DCT with
/// the standard tables scaled for the quality. Only the lossless entropy
/// coding is left out.
TestPlate JpegLike(const TestPlate& plate, int quality);

/// Intersection over union of the pixels where `got` equals `gotValue` and
/// those where `want` equals `wantValue`.
double IoU(const std::vector<std::uint8_t>& got, std::uint8_t gotValue,
           const std::vector<std::uint8_t>& want, std::uint8_t wantValue);

} // namespace vantrel::test
