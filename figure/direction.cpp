#include "figure/direction.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantrel::figure::detail {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Eigenvalues and eigenvectors (columns of `vectors`) of a symmetric 3×3
// matrix by cyclic Jacobi rotations.
void Eigen(Matrix a, std::array<double, 3>& values, Matrix& vectors)
{
    vectors = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        if (off < 1e-18)
            break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (std::abs(a[p][q]) < 1e-30)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = vectors[k][p], vkq = vectors[k][q];
                    vectors[k][p] = c * vkp - s * vkq;
                    vectors[k][q] = s * vkp + c * vkq;
                }
            }
    }
    values = {a[0][0], a[1][1], a[2][2]};
}

} // namespace

ColourDirection CoherentDirection(const DotSet& dots)
{
    ColourDirection out;
    const std::size_t n = dots.Size();
    out.projection.assign(n, 0.0);
    if (n < 3 || dots.totalLink <= 0)
        return out;
    std::array<double, 3> mean{0, 0, 0};
    std::vector<std::array<double, 3>> z(n);
    for (std::size_t i = 0; i < n; ++i) {
        z[i] = {dots.colour[i].L, dots.colour[i].a, dots.colour[i].b};
        for (int c = 0; c < 3; ++c)
            mean[c] += z[i][c] / double(n);
    }
    Matrix total{}, neighbours{};
    for (auto& v : z) {
        for (int c = 0; c < 3; ++c)
            v[c] -= mean[c];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                total[r][c] += v[r] * v[c] / double(n);
    }
    for (const DotSet::Link& l : dots.links)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                neighbours[r][c] += l.weight * (z[l.a][r] * z[l.b][c] + z[l.b][r] * z[l.a][c]) /
                                    (2 * dots.totalLink);
    // A floor under the variance keeps colour noise of a few ΔE, along which
    // the dots hardly vary, from being mistaken for a direction.
    for (int c = 0; c < 3; ++c)
        total[c][c] += 4.0;

    // Maximise w'Nw / w'Tw: whiten by T^(-1/2), then the top eigenvector.
    std::array<double, 3> tv{};
    Matrix te{};
    Eigen(total, tv, te);
    Matrix whiten{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                whiten[r][c] += te[r][k] * te[c][k] / std::sqrt(std::max(tv[k], 1e-9));
    Matrix m{}, tmp{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                tmp[r][c] += whiten[r][k] * neighbours[k][c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[r][c] += tmp[r][k] * whiten[k][c];
    std::array<double, 3> mv{};
    Matrix me{};
    Eigen(m, mv, me);
    const int top = int(std::max_element(mv.begin(), mv.end()) - mv.begin());
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            out.axis[r] += whiten[r][k] * me[k][top];
    const double len = std::sqrt(out.axis[0] * out.axis[0] + out.axis[1] * out.axis[1] +
                                 out.axis[2] * out.axis[2]);
    if (len <= 0)
        return out;
    for (double& v : out.axis)
        v /= len;
    out.coherence = mv[top];
    for (std::size_t i = 0; i < n; ++i)
        out.projection[i] = out.axis[0] * z[i][0] + out.axis[1] * z[i][1] + out.axis[2] * z[i][2];
    return out;
}

std::vector<std::uint8_t> SplitAlong(const DotSet& dots, const std::vector<double>& projection)
{
    const std::size_t n = dots.Size();
    std::vector<std::uint8_t> best(n, 0);
    if (n < 2)
        return best;
    // Try cuts at every 64th of the dots, keeping either side, and keep the
    // most figure-like.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return projection[a] < projection[b]; });
    double bestValue = -1.0;
    std::vector<std::uint8_t> side(n);
    for (int step = 1; step < 64; ++step) {
        const std::size_t cut = n * std::size_t(step) / 64;
        for (const bool low : {true, false}) {
            for (std::size_t k = 0; k < n; ++k)
                side[order[k]] = (k < cut) == low;
            const double value = ScoreDots(dots, side).value;
            if (value > bestValue) {
                bestValue = value;
                best = side;
            }
        }
    }
    return best;
}

} // namespace vantrel::figure::detail
