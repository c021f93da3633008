#pragma once

#include "figure/dotset.h"

#include <vector>

namespace vantrel::figure::detail {

/// Groups of dot colours: k-means in CIELAB with lightness weighted down.
struct Clusters {
    int k = 0;
    std::vector<int> of;     // per dot: its cluster
    std::vector<Lab> colour; // per cluster: area-weighted mean colour
    std::vector<double> area;
};

/// `k` clusters of the dots' colours, the same for the same dots every time.
Clusters ClusterColours(const DotSet& dots, int k);

/// Per pair of clusters, the summed border length between their dots (both
/// orders; a cluster's border with itself counted from both sides).
std::vector<std::vector<double>> ClusterLinks(const DotSet& dots, const Clusters& clusters);

} // namespace vantrel::figure::detail
