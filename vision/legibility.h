#pragma once

#include "core/image.h"
#include "vision/simulate.h"

#include <cstdint>

namespace vantrel::vision {

/// What is known of a plate: per pixel, `mask` 255 on figure dots, 128 on
/// background dots, 0 elsewhere, and `labels` one number per dot (0 off dots).
/// Both width × height, row-major, like the picture they describe.
struct PlateTruth {
    const std::uint8_t* mask = nullptr;
    const std::uint16_t* labels = nullptr;
    int width = 0;
    int height = 0;
};

/// How well a viewer tells the figure from the background.
struct Separation {
    /// Mahalanobis distance between the mean figure and background dot colours
    /// (CIELAB) with the pooled within-class covariance (+1e-3 on the
    /// diagonal): about 1 hidden, 3 visible, 5 easy. NaN when a class has
    /// fewer than two dots.
    double dprime = 0;
    /// CIEDE2000 between the per-channel medians of the figure and background
    /// dot colours.
    double deltaE = 0;
    int figureDots = 0;
    int backgroundDots = 0;
};

/// Separation of the picture's figure for a viewer: each pixel is simulated in
/// linear sRGB with `viewer` (nullptr: a colour-normal viewer), clipped, and
/// taken to CIELAB; each dot's colour is the mean over its pixels of one class
/// (dots with fewer than 3 such pixels are left out). The picture must have
/// the truth's size.
[[nodiscard]] Separation MeasureSeparation(ConstImageView picture, const PlateTruth& truth,
                                           const Matrix3* viewer);

/// Whether recolouring left the paper alone. The page-border colour is the
/// per-channel CIELAB median of the picture's outermost 3-pixel frame; the
/// pixels judged are those off the dots whose original colour lies within
/// ΔE76 14 of it.
struct PaperGuard {
    double medianDeltaE = 0;   // median CIEDE2000 between original and output
    double fractionOver10 = 0; // share of those pixels changed by more than 10
    std::size_t pixels = 0;
    /// Median below 3 and at most 5 % above 10.
    [[nodiscard]] bool Holds() const { return medianDeltaE < 3.0 && fractionOver10 <= 0.05; }
};

[[nodiscard]] PaperGuard MeasurePaperGuard(ConstImageView original, ConstImageView output,
                                           const PlateTruth& truth);

/// The colour-normal guard: a normal viewer keeps at least 80 % of the figure's
/// separation.
[[nodiscard]] constexpr bool NormalGuardHolds(double before, double after)
{
    return after >= 0.8 * before;
}

} // namespace vantrel::vision
