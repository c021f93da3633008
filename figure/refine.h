#pragma once

#include "figure/dotset.h"

#include <vector>

namespace vantrel::figure::detail {

/// Settles each dot as figure or field by its colour, judged against the two
/// classes as they stand (a linear discriminant in CIELAB), and by its
/// neighbours where the colour leaves it in doubt. Returns the new labels;
/// `in` when either class is too small to judge from. Dots with `keep` set
/// neither take part in the judging nor change.
std::vector<std::uint8_t> Refine(const DotSet& dots, const std::vector<std::uint8_t>& in,
                                 const std::vector<std::uint8_t>& keep);

} // namespace vantrel::figure::detail
