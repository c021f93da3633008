#include "vision/legibility.h"

#include "vision/colourspace.h"
#include "vision/deltae.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace vantrel::vision {
namespace {

using Vec3 = std::array<double, 3>;

// Mean CIELAB colour of every dot of one class (mask value `cls`), in the order
// of the dot labels; dots with fewer than 3 pixels of the class are left out.
std::vector<Vec3> DotMeans(const std::vector<Lab>& lab, const PlateTruth& truth, std::uint8_t cls)
{
    const std::size_t n = lab.size();
    std::vector<Vec3> sum(65536, Vec3{0, 0, 0});
    std::vector<int> count(65536, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (truth.mask[i] != cls)
            continue;
        const std::uint16_t l = truth.labels[i];
        sum[l][0] += lab[i].L;
        sum[l][1] += lab[i].a;
        sum[l][2] += lab[i].b;
        ++count[l];
    }
    std::vector<Vec3> out;
    for (std::size_t l = 0; l < sum.size(); ++l)
        if (count[l] >= 3)
            out.push_back({sum[l][0] / count[l], sum[l][1] / count[l], sum[l][2] / count[l]});
    return out;
}

Vec3 Mean(const std::vector<Vec3>& v)
{
    Vec3 m{0, 0, 0};
    for (const Vec3& x : v)
        for (int c = 0; c < 3; ++c)
            m[c] += x[c];
    for (double& c : m)
        c /= double(v.size());
    return m;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const std::size_t h = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(h), v.end());
    const double hi = v[h];
    if (v.size() % 2 == 1)
        return hi;
    const double lo = *std::max_element(v.begin(), v.begin() + std::ptrdiff_t(h));
    return (lo + hi) / 2;
}

Vec3 ChannelMedians(const std::vector<Vec3>& v)
{
    Vec3 m{};
    for (int c = 0; c < 3; ++c) {
        std::vector<double> ch;
        ch.reserve(v.size());
        for (const Vec3& x : v)
            ch.push_back(x[c]);
        m[c] = Median(std::move(ch));
    }
    return m;
}

// Sum of outer products of deviations from the mean (the unnormalised covariance).
void AddScatter(const std::vector<Vec3>& v, double (&s)[3][3])
{
    const Vec3 m = Mean(v);
    for (const Vec3& x : v)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s[i][j] += (x[i] - m[i]) * (x[j] - m[j]);
}

// mu' S^-1 mu for a symmetric 3 × 3 S, by Cramer's rule.
double QuadraticForm(const double (&s)[3][3], const Vec3& mu)
{
    const double det = s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
                       s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
                       s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
    double inv[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inv[i][j] = (s[r0][c0] * s[r1][c1] - s[r0][c1] * s[r1][c0]) / det;
        }
    double q = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            q += mu[i] * inv[i][j] * mu[j];
    return q;
}

} // namespace

Separation MeasureSeparation(ConstImageView picture, const PlateTruth& truth, const Matrix3* viewer)
{
    Separation out;
    const std::size_t n = picture.count();
    if (n == 0 || picture.width != truth.width || picture.height != truth.height || !truth.mask ||
        !truth.labels) {
        out.dprime = out.deltaE = std::numeric_limits<double>::quiet_NaN();
        return out;
    }
    std::vector<Lab> lab(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (truth.mask[i] == 0)
            continue;
        LinearRgb c = PixelToLinear(picture.pixels[i]);
        if (viewer) {
            c = Apply(*viewer, c);
            c = {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                 std::clamp(c.b, 0.0f, 1.0f)};
        }
        lab[i] = LinearToLab(c);
    }
    const std::vector<Vec3> fig = DotMeans(lab, truth, 255);
    const std::vector<Vec3> bg = DotMeans(lab, truth, 128);
    out.figureDots = int(fig.size());
    out.backgroundDots = int(bg.size());
    if (fig.size() < 2 || bg.size() < 2) {
        out.dprime = out.deltaE = std::numeric_limits<double>::quiet_NaN();
        return out;
    }
    // Pooled within-class covariance, each class with n - 1 degrees of freedom.
    double s[3][3] = {};
    AddScatter(fig, s);
    AddScatter(bg, s);
    const double dof = double(fig.size() + bg.size() - 2);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            s[i][j] /= dof;
        s[i][i] += 1e-3;
    }
    const Vec3 mf = Mean(fig), mb = Mean(bg);
    const Vec3 mu{mf[0] - mb[0], mf[1] - mb[1], mf[2] - mb[2]};
    out.dprime = std::sqrt(std::max(0.0, QuadraticForm(s, mu)));
    const Vec3 f = ChannelMedians(fig), b = ChannelMedians(bg);
    out.deltaE = DeltaE2000(f[0], f[1], f[2], b[0], b[1], b[2]);
    return out;
}

PaperGuard MeasurePaperGuard(ConstImageView original, ConstImageView output,
                             const PlateTruth& truth)
{
    PaperGuard g;
    const int w = original.width, h = original.height;
    if (original.count() == 0 || output.width != w || output.height != h || truth.width != w ||
        truth.height != h || !truth.mask)
        return g;
    std::vector<double> ch[3];
    auto addFrame = [&](int x, int y) {
        const Lab c = SrgbToLab(original.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
        ch[0].push_back(c.L);
        ch[1].push_back(c.a);
        ch[2].push_back(c.b);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (y < 3 || y >= h - 3 || x < 3 || x >= w - 3)
                addFrame(x, y);
    const Lab border{float(Median(ch[0])), float(Median(ch[1])), float(Median(ch[2]))};
    std::vector<double> changes;
    std::size_t over = 0;
    for (std::size_t i = 0; i < original.count(); ++i) {
        if (truth.mask[i] != 0)
            continue;
        const Lab before = SrgbToLab(original.pixels[i]);
        if (DeltaE76(before, border) > 14.0f)
            continue;
        const Lab after = SrgbToLab(output.pixels[i]);
        const double d = DeltaE2000(before.L, before.a, before.b, after.L, after.a, after.b);
        changes.push_back(d);
        over += d > 10.0;
    }
    g.pixels = changes.size();
    if (!changes.empty()) {
        g.fractionOver10 = double(over) / double(changes.size());
        g.medianDeltaE = Median(std::move(changes));
    }
    return g;
}

} // namespace vantrel::vision
