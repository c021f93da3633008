#pragma once

#include "core/image.h"
#include "vision/colourspace.h"

#include <vector>

namespace vantrel::figure::detail {

using Lab = vision::Lab;

inline float DistanceSquared(const Lab& p, const Lab& q)
{
    const float dl = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

/// A picture, or part of one, in CIELAB at a reduced scale.
struct LabImage {
    int width = 0;
    int height = 0;
    std::vector<Lab> pixels;

    [[nodiscard]] const Lab& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

/// The part [x0, x0 + width·factor) × [y0, y0 + height·factor) of `picture`,
/// each factor × factor block averaged in linear light into one Lab pixel.
/// The block grid must lie inside the picture.
LabImage DownscaleToLab(ConstImageView picture, int x0, int y0, int width, int height, int factor);

} // namespace vantrel::figure::detail
