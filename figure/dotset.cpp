#include "figure/dotset.h"

#include <algorithm>

namespace vantrel::figure::detail {

DotSet MakeDotSet(const DotMap& map, int minPixels, float rim)
{
    DotSet set;
    std::vector<int> position(map.dots.size(), -1);
    for (std::size_t i = 0; i < map.dots.size(); ++i) {
        const Dot& d = map.dots[i];
        if (d.pixels < minPixels)
            continue;
        position[i] = int(set.index.size());
        set.index.push_back(int(i));
        set.colour.push_back(d.colour);
        set.area.push_back(d.pixels);
        set.rim.push_back(d.rho >= rim);
        set.totalArea += d.pixels;
        if (d.rho >= rim)
            set.rimArea += d.pixels;
    }
    for (const Edge& e : map.edges) {
        const int a = position[e.a], b = position[e.b];
        if (a < 0 || b < 0)
            continue;
        set.links.push_back({a, b, e.weight});
        set.totalLink += e.weight;
    }
    return set;
}

Score ScoreDots(const DotSet& dots, const std::vector<std::uint8_t>& in)
{
    Score out;
    double area = 0, rim = 0;
    for (std::size_t i = 0; i < dots.Size(); ++i)
        if (in[i]) {
            area += dots.area[i];
            if (dots.rim[i])
                rim += dots.area[i];
        }
    double within = 0, volume = 0;
    for (const DotSet::Link& l : dots.links) {
        const bool a = in[l.a], b = in[l.b];
        volume += l.weight * (double(a) + double(b));
        if (a && b)
            within += 2 * l.weight;
    }
    out.share = dots.totalArea > 0 ? area / dots.totalArea : 0.0;
    if (volume <= 0 || out.share <= 0)
        return out;
    out.rimRatio = dots.rimArea > 0 ? (rim / dots.rimArea) / out.share : 1.0;
    // Of the borders of the set's cells, the share it shares with itself,
    // against what a random scatter of as many dots would give.
    const double h = within / volume, expected = volume / (2.0 * dots.totalLink);
    out.assort = (h - expected) / std::max(1e-9, 1.0 - expected);
    out.value = std::max(0.0, out.assort) * std::max(0.0, 1.0 - out.rimRatio);
    return out;
}

} // namespace vantrel::figure::detail
