#pragma once

#include "figure/dotset.h"

#include <array>
#include <vector>

namespace vantrel::figure::detail {

/// The colour direction (in CIELAB) along which neighbouring dots are most
/// alike, relative to how much all dots vary along it: on a plate, the
/// difference between figure and field, since both are laid out in patches
/// of dots while their shades are scattered at random. Each dot's colour
/// projected on it (mean 0) is in `projection`; `coherence` is the ratio
/// (near 0 for a random scatter, towards 1 for large patches).
struct ColourDirection {
    std::array<double, 3> axis{0, 0, 0};
    std::vector<double> projection;
    double coherence = 0.0;
};

ColourDirection CoherentDirection(const DotSet& dots);

/// The dots on the figure's side of the best split of `projection` at one
/// threshold: the side, of the two, that keeps away from the rim.
std::vector<std::uint8_t> SplitAlong(const DotSet& dots, const std::vector<double>& projection);

} // namespace vantrel::figure::detail
