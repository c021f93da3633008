#include "figure/clusters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::figure::detail {
namespace {

// Lightness counts for less than hue and chroma when grouping dot colours:
// plates vary lightness within the field and within the figure alike.
constexpr float kLightnessWeight = 0.5f;

struct Feature {
    float v[3];
};

Feature FeatureOf(const Lab& c)
{
    return {{c.a, c.b, kLightnessWeight * c.L}};
}

float Distance2(const Feature& p, const Feature& q)
{
    const float d0 = p.v[0] - q.v[0], d1 = p.v[1] - q.v[1], d2 = p.v[2] - q.v[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

} // namespace

Clusters ClusterColours(const DotSet& dots, int k)
{
    const std::size_t n = dots.Size();
    Clusters out;
    out.of.assign(n, 0);
    if (n == 0)
        return out;
    std::vector<Feature> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = FeatureOf(dots.colour[i]);

    // Seeds: the largest dot, then again and again the dot farthest from all
    // seeds so far (weighted by size, so that no lone speck becomes a seed).
    std::vector<Feature> centre{
        x[std::size_t(std::max_element(dots.area.begin(), dots.area.end()) - dots.area.begin())]};
    std::vector<float> nearest(n);
    for (std::size_t i = 0; i < n; ++i)
        nearest[i] = Distance2(x[i], centre[0]);
    while (int(centre.size()) < k) {
        std::size_t far = 0;
        float best = -1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const float v = nearest[i] * float(std::sqrt(dots.area[i]));
            if (v > best) {
                best = v;
                far = i;
            }
        }
        if (best <= 0.0f)
            break;
        centre.push_back(x[far]);
        for (std::size_t i = 0; i < n; ++i)
            nearest[i] = std::min(nearest[i], Distance2(x[i], centre.back()));
    }
    out.k = int(centre.size());
    for (int iteration = 0; iteration < 30; ++iteration) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            int best = 0;
            float bestD = Distance2(x[i], centre[0]);
            for (int c = 1; c < out.k; ++c) {
                const float d = Distance2(x[i], centre[std::size_t(c)]);
                if (d < bestD) {
                    bestD = d;
                    best = c;
                }
            }
            changed |= out.of[i] != best;
            out.of[i] = best;
        }
        if (!changed && iteration > 0)
            break;
        std::vector<std::array<double, 4>> sum(std::size_t(out.k), {0, 0, 0, 0});
        for (std::size_t i = 0; i < n; ++i) {
            auto& s = sum[std::size_t(out.of[i])];
            for (int d = 0; d < 3; ++d)
                s[std::size_t(d)] += dots.area[i] * x[i].v[d];
            s[3] += dots.area[i];
        }
        for (int c = 0; c < out.k; ++c)
            if (sum[std::size_t(c)][3] > 0)
                for (int d = 0; d < 3; ++d)
                    centre[std::size_t(c)].v[d] =
                        float(sum[std::size_t(c)][std::size_t(d)] / sum[std::size_t(c)][3]);
    }
    std::vector<std::array<double, 3>> lab(std::size_t(out.k), {0, 0, 0});
    out.area.assign(std::size_t(out.k), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = std::size_t(out.of[i]);
        lab[c][0] += dots.area[i] * dots.colour[i].L;
        lab[c][1] += dots.area[i] * dots.colour[i].a;
        lab[c][2] += dots.area[i] * dots.colour[i].b;
        out.area[c] += dots.area[i];
    }
    for (int c = 0; c < out.k; ++c) {
        const double a = std::max(1e-9, out.area[std::size_t(c)]);
        out.colour.push_back({float(lab[std::size_t(c)][0] / a), float(lab[std::size_t(c)][1] / a),
                              float(lab[std::size_t(c)][2] / a)});
    }
    return out;
}

std::vector<std::vector<double>> ClusterLinks(const DotSet& dots, const Clusters& clusters)
{
    std::vector<std::vector<double>> link(std::size_t(clusters.k),
                                          std::vector<double>(std::size_t(clusters.k), 0.0));
    for (const DotSet::Link& l : dots.links) {
        const std::size_t p = std::size_t(clusters.of[std::size_t(l.a)]);
        const std::size_t q = std::size_t(clusters.of[std::size_t(l.b)]);
        link[p][q] += l.weight;
        link[q][p] += l.weight;
    }
    return link;
}

} // namespace vantrel::figure::detail
