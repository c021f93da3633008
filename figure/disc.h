#pragma once

#include "core/image.h"
#include "figure/finder.h"
#include "figure/labimage.h"

#include <string>

namespace vantrel::figure::detail {

/// Where the plate lies in the picture, from a coarse look at the whole of it.
struct PlateLocation {
    bool found = false;
    std::string why; // when not found
    Lab paper;       // the colour around the plate
    Disc disc;       // in picture pixels
};

/// Looks for one round patch of "ink" (colours away from the paper's) on a
/// picture whose border is mostly paper.
PlateLocation LocatePlate(ConstImageView picture);

/// Component-wise median of `values` (reordered).
float Median(std::vector<float>& values);

} // namespace vantrel::figure::detail
