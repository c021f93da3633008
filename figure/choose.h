#pragma once

#include "figure/dots.h"

#include <string>
#include <vector>

namespace vantrel::figure::detail {

/// Which dots make up the figure(s), and how clearly.
struct Choice {
    bool plate = false;             // the dots look like a plate's
    std::string why;                // when not
    std::vector<std::uint8_t> role; // per dot: 2 figure, 1 second figure, 0 neither
    double score = 0.0;             // of the figure, 0..1
    double secondScore = 0.0;
    bool second = false;
};

/// Groups the dots by colour and picks the groups that form a figure: they
/// keep away from the plate's rim and lie next to one another.
Choice ChooseFigure(const DotMap& dots);

} // namespace vantrel::figure::detail
