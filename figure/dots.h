#pragma once

#include "figure/labimage.h"

#include <cstdint>
#include <vector>

namespace vantrel::figure::detail {

/// One dot of a plate at the working scale.
struct Dot {
    Lab colour;     // mean colour of its flat interior
    int pixels = 0; // pixels closer to its colour than to the paper's
    float x = 0.0f; // centroid of those pixels
    float y = 0.0f;
    float rho = 0.0f; // distance of the centroid from the disc's centre, in radii
};

/// Two dots whose cells touch; `weight` is the length of the shared border.
struct Edge {
    int a = 0;
    int b = 0;
    float weight = 0.0f;
};

/// The dots of a plate: each pixel inside the disc belongs to the cell of its
/// nearest dot (`owner`), and is a dot pixel of it when closer to the dot's
/// colour than to the paper's.
struct DotMap {
    int width = 0;
    int height = 0;
    std::vector<int> owner; // per working pixel: dot index, or -1
    std::vector<Dot> dots;
    std::vector<Edge> edges;
    float inkThreshold = 0.0f; // ΔE76 from the paper at which dot interiors start
    double inkShare = 0.0;     // share of the disc covered by dot pixels
};

/// Segments the dots of the disc (cx, cy, radius) of `image`, in its pixels.
DotMap SegmentDots(const LabImage& image, const Lab& paper, double cx, double cy, double radius);

} // namespace vantrel::figure::detail
