#pragma once

#include "figure/dots.h"

#include <cstdint>
#include <vector>

namespace vantrel::figure::detail {

/// The dots of a plate that count (specks of noise left out), numbered from 0,
/// with what the figure decision needs of each and of their neighbourhood.
struct DotSet {
    std::vector<int> index; // the dot in the DotMap
    std::vector<Lab> colour;
    std::vector<double> area;      // dot pixels
    std::vector<std::uint8_t> rim; // 1 for a dot on the plate's rim
    struct Link {
        int a, b;
        double weight;
    };
    std::vector<Link> links; // neighbouring dots, each pair once
    double totalArea = 0, rimArea = 0, totalLink = 0;

    [[nodiscard]] std::size_t Size() const { return index.size(); }
};

/// Dots of at least `minPixels` pixels; a dot lies on the rim from `rim` radii out.
DotSet MakeDotSet(const DotMap& map, int minPixels, float rim);

/// How figure-like a set of dots is: `value` is high when the dots keep away
/// from the rim and lie next to one another more than a random scatter would.
struct Score {
    double value = 0.0;
    double share = 0.0;    // of the dot area
    double rimRatio = 0.0; // share of the rim's dot area over `share`: 1 uniform, 0 none on the rim
    double assort = 0.0;   // 0 random, 1 only bordering each other
};

/// The score of the dots with `in[i]` set.
Score ScoreDots(const DotSet& dots, const std::vector<std::uint8_t>& in);

} // namespace vantrel::figure::detail
