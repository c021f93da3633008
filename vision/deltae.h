#pragma once

#include "vision/colourspace.h"

namespace vantrel::vision {

/// CIE 1976 colour difference: Euclidean distance in CIELAB.
[[nodiscard]] float DeltaE76(Lab x, Lab y);

/// CIEDE2000 colour difference with the parametric factors kL = kC = kH = 1.
[[nodiscard]] float DeltaE2000(Lab x, Lab y);
/// The same in double precision, for measurements that average many values.
[[nodiscard]] double DeltaE2000(double L1, double a1, double b1, double L2, double a2, double b2);

} // namespace vantrel::vision
