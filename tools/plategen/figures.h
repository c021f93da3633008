#pragma once

#include "tools/plategen/prng.h"

#include <QPainterPath>
#include <QPointF>

#include <string_view>
#include <vector>

namespace vantrel::plategen {

/// Height of a digit in its own design units; digits are 100 units wide.
inline constexpr double kDigitUnitsHigh = 160.0;

/// The centre line of one digit '0'..'9' in a 100 × 160 box, top left at the
/// origin: a pen of some width traces the figure. Any other character gives
/// an empty path.
QPainterPath DigitPath(char digit);

/// The digits of `text` side by side, centred on `centre`, `height` pixels
/// high; one path per digit, so each digit can take its own colour type.
std::vector<QPainterPath> NumberPaths(std::string_view text, QPointF centre, double height);

/// A winding line across a plate of radius `radius` around `centre`, from the
/// left rim to the right rim, with a few random bends.
QPainterPath WindingPath(SplitMix64& rng, QPointF centre, double radius);

} // namespace vantrel::plategen
