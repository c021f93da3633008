#pragma once

#include "special/mapfile.h"

#include <QImage>
#include <QPainterPath>
#include <QRgb>

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::plategen {

/// How a figure's pixels are marked on the marked copy, and so how special-
/// format reading recolours them.
enum class MarkType { Red, Blue };

/// The exact colours of a marked copy.
inline constexpr QRgb kMarkRed = special::kMarkRed;
inline constexpr QRgb kMarkBlue = special::kMarkBlue;

/// One part of a plate's figure: a centre line traced with a pen of `width`
/// pixels; the dots whose centre lies under the pen belong to the figure.
struct FigurePart {
    QPainterPath path;
    double width = 28.0;
    MarkType type = MarkType::Red;
};

/// Shades the dots are drawn in: the field around the figure, and the figure
/// itself for each mark type.
struct Palette {
    std::vector<QRgb> field;
    std::vector<QRgb> redFigure;
    std::vector<QRgb> blueFigure;
};

/// Everything that decides one plate.
struct PlateDesign {
    std::string name;   // file stem, e.g. "plate01"
    std::string figure; // what the figure shows, for the listing
    std::uint64_t seed = 0;
    int size = 480;
    // Between the dots: light enough (lightness 243 and up) that direct reading
    // leaves it alone, as it does white paper; plates differ in it slightly.
    QRgb paper = 0xFCFAF0u;
    Palette palette;
    std::vector<FigurePart> parts;
};

/// A drawn plate and its marked copy.
struct PlatePictures {
    QImage plate;  // Format_RGB32
    QImage marked; // the same, with every figure pixel pure red or pure blue
    int redPixels = 0;
    int bluePixels = 0;
};

/// The palettes of the book: figures in shades that red–green colour-blind
/// readers confuse with the field around them.
Palette RedOnGreen();
Palette BlueOnViolet();
Palette BothOnGrey();

/// Draws the plate and its marked copy. Deterministic: the same design gives
/// the same pixels everywhere. Dots are filled pixel by pixel, without
/// anti-aliasing, so the marked copy covers exactly the figure's pixels.
PlatePictures DrawPlate(const PlateDesign& design);

/// The designs of the sample book: eight plates of digits and winding lines,
/// red-type, blue-type and one figure of both types.
std::vector<PlateDesign> BookDesigns(std::uint64_t seed);

/// Checks that one plate can be authored as drawn: its marked pixels are
/// exactly the figure pixels, pure red or blue only there, and every one of
/// them light enough and dark enough to be listed by map building. Returns an
/// empty string when all is well, else what is wrong.
std::string CheckPlate(const PlatePictures& pictures, int basePoint);

/// The sixteen fingerprint samples of a picture at `basePoint`.
std::vector<QRgb> Fingerprint(const QImage& image, int basePoint);

} // namespace vantrel::plategen
