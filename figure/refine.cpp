#include "figure/refine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::figure::detail {
namespace {

// Each class needs this many dots to be judged from.
constexpr int kMinClass = 5;
// The colour's say is capped at these log-odds, so that the neighbours can
// still overrule a dot the colours leave in doubt.
constexpr double kMostSure = 4.0;
// How much neighbours count: the log-odds a dot surrounded by one class gets.
constexpr double kNeighbours = 3.0;
constexpr int kRounds = 5;

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

bool Invert(const Mat& m, Mat& inv)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::abs(det) < 1e-12)
        return false;
    inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return true;
}

Vec Of(const Lab& c)
{
    return {c.L, c.a, c.b};
}

} // namespace

std::vector<std::uint8_t> Refine(const DotSet& dots, const std::vector<std::uint8_t>& in,
                                 const std::vector<std::uint8_t>& keep)
{
    const std::size_t n = dots.Size();
    Vec mean[2] = {{0, 0, 0}, {0, 0, 0}};
    int count[2] = {0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i])
            continue;
        const Vec x = Of(dots.colour[i]);
        for (std::size_t c = 0; c < 3; ++c)
            mean[in[i]][c] += x[c];
        ++count[in[i]];
    }
    if (count[0] < kMinClass || count[1] < kMinClass)
        return in;
    for (int k = 0; k < 2; ++k)
        for (double& v : mean[k])
            v /= count[k];
    // Pooled covariance, with a floor of a few ΔE² for colours that hardly vary.
    Mat pooled{};
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i])
            continue;
        const Vec x = Of(dots.colour[i]);
        Vec d;
        for (std::size_t c = 0; c < 3; ++c)
            d[c] = x[c] - mean[in[i]][c];
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c)
                pooled[r][c] += d[r] * d[c] / double(count[0] + count[1] - 2);
    }
    for (std::size_t c = 0; c < 3; ++c)
        pooled[c][c] += 4.0;
    Mat inv;
    if (!Invert(pooled, inv))
        return in;
    Vec w{0, 0, 0}, mid;
    for (std::size_t c = 0; c < 3; ++c)
        mid[c] = (mean[0][c] + mean[1][c]) / 2;
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            w[r] += inv[r][c] * (mean[1][c] - mean[0][c]);

    std::vector<double> colour(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec x = Of(dots.colour[i]);
        // No prior for the smaller class: a figure takes a small share of
        // the dots, but its doubtful dots are settled by their neighbours.
        double y = 0.0;
        for (std::size_t c = 0; c < 3; ++c)
            y += w[c] * (x[c] - mid[c]);
        colour[i] = std::clamp(y, -kMostSure, kMostSure);
    }
    std::vector<std::vector<std::pair<int, double>>> around(n);
    for (const DotSet::Link& l : dots.links) {
        around[std::size_t(l.a)].push_back({l.b, l.weight});
        around[std::size_t(l.b)].push_back({l.a, l.weight});
    }
    std::vector<std::uint8_t> out = in;
    for (int round = 0; round < kRounds; ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (keep[i])
                continue;
            double vote = 0, total = 0;
            for (const auto& [j, weight] : around[i]) {
                vote += weight * (out[std::size_t(j)] ? 1.0 : -1.0);
                total += weight;
            }
            const std::uint8_t label =
                colour[i] + (total > 0 ? kNeighbours * vote / total : 0.0) > 0;
            changed |= label != out[i];
            out[i] = label;
        }
        if (!changed)
            break;
    }
    return out;
}

} // namespace vantrel::figure::detail
