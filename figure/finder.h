#pragma once

#include "core/image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::figure {

/// Mask values: the dot pixels of the figure a colour-normal reader sees, and
/// those of a second figure (the one a dichromat sees on a two-figure plate).
inline constexpr std::uint8_t kFigureMark = 255;
inline constexpr std::uint8_t kSecondFigureMark = 64;

struct FinderOptions {
    /// The plate is analysed at a scale where its diameter is at most this
    /// many pixels: enough for the smallest dots, and it bounds the work.
    int workingDiameter = 480;
    /// A figure is reported only at or above this confidence.
    double minConfidence = 0.5;
};

/// Why the finder answered as it did; the viewer turns it into its own words.
enum class Outcome {
    Found,    // a plate and its figure
    NoPlate,  // nothing like a disc of dots
    NoFigure, // a disc of dots, but no group of them stands out as a figure
    Unusable, // empty or too small a picture
};

/// A circle in picture pixels.
struct Disc {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

struct FigureResult {
    Outcome outcome = Outcome::Unusable;
    /// True when a figure was found; the mask is filled only then.
    bool found = false;
    /// True when a second figure was found as well.
    bool secondFound = false;
    /// How sure the finder is of the figure, 0..1 (also set below the threshold).
    double confidence = 0.0;
    /// One short English sentence on what was found or why not.
    std::string reason;
    /// The plate's disc, when one was found.
    Disc disc;
    /// Dots segmented on the plate.
    int dotCount = 0;
    /// width × height values, row-major: kFigureMark, kSecondFigureMark or 0.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> mask;
    std::size_t figurePixels = 0;
    std::size_t secondPixels = 0;
};

/// Finds the plate in `picture` (0x00RRGGBB), segments its dots and picks the
/// dots of its hidden figure. Deterministic; time and memory grow linearly
/// with the picture and the analysis itself is bounded by `workingDiameter`.
FigureResult FindFigure(ConstImageView picture, const FinderOptions& options = {});

} // namespace vantrel::figure
