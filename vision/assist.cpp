#include "vision/assist.h"

#include "vision/assistkernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vantrel::vision {
namespace {

bool InGamut(Lab c)
{
    constexpr float kSlack = 1e-4f;
    const LinearRgb l = LabToLinear(c);
    return l.r >= -kSlack && l.r <= 1 + kSlack && l.g >= -kSlack && l.g <= 1 + kSlack &&
           l.b >= -kSlack && l.b <= 1 + kSlack;
}

// Smooth 0..1 weight of the move by chroma: nothing on greys and paper.
float ChromaWeight(float chroma, const AssistParams& p)
{
    const float t = std::clamp((chroma - p.chromaLow) / (p.chromaHigh - p.chromaLow), 0.0f, 1.0f);
    return t * t * (3 - 2 * t); // smoothstep: no kink where the ramp starts
}

// Largest k in [0, 1] for which moved(k) still fits the gamut.
template <class Moved> float LongestFit(const Moved& moved)
{
    if (InGamut(moved(1.0f)))
        return 1.0f;
    float lo = 0, hi = 1;
    for (int i = 0; i < 10; ++i) {
        const float mid = (lo + hi) / 2;
        (InGamut(moved(mid)) ? lo : hi) = mid;
    }
    return lo;
}

// The move in the normal viewer's CIELAB. Where it leaves the gamut it is
// shortened rather than clipped (clipping bends hues and flattens neighbours):
// the yellow-blue part first keeps as much as fits, then the lightness part.
Lab MoveInLab(Lab c, float dL, float db)
{
    const float kb = LongestFit([&](float k) { return Lab{c.L, c.a, c.b + k * db}; });
    const float kL = LongestFit([&](float k) {
        return Lab{std::clamp(c.L + k * dL, 0.0f, 100.0f), c.a, c.b + kb * db};
    });
    return {std::clamp(c.L + kL * dL, 0.0f, 100.0f), c.a, c.b + kb * db};
}

using Row3 = std::array<double, 3>;

// Rows of the derivative of (L*, a*, b*) with respect to linear RGB at c.
struct LabJacobian {
    Row3 L, a, b;
};

LabJacobian JacobianAt(LinearRgb c)
{
    // Columns of the linear-RGB-to-XYZ matrix, taken from the conversion itself.
    static const std::array<Xyz, 3> columns = {LinearToXyz({1, 0, 0}), LinearToXyz({0, 1, 0}),
                                               LinearToXyz({0, 0, 1})};
    const Xyz xyz = LinearToXyz(c);
    // d f(t)/dt of CIE 15:2004 eq. 8.12, with t = X/Xn etc.
    auto df = [](double v, double white) {
        const double t = std::max(v / white, 1e-9);
        constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
        return (t > kEpsilon ? 1.0 / (3.0 * std::cbrt(t * t)) : kKappa / 116.0) / white;
    };
    const double fx = df(xyz.X, kD65White.X), fy = df(xyz.Y, kD65White.Y),
                 fz = df(xyz.Z, kD65White.Z);
    LabJacobian j{};
    for (int k = 0; k < 3; ++k) {
        const Xyz& m = columns[std::size_t(k)];
        j.L[std::size_t(k)] = 116.0 * fy * m.Y;
        j.a[std::size_t(k)] = 500.0 * (fx * m.X - fy * m.Y);
        j.b[std::size_t(k)] = 200.0 * (fy * m.Y - fz * m.Z);
    }
    return j;
}

Row3 Times(const Row3& row, const Matrix3& t)
{
    Row3 r{};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            r[std::size_t(j)] += row[std::size_t(k)] * t.m[k][j];
    return r;
}

// The move solved in the viewer's own space: the simulated L* and b* change by
// (dL, db) and the normal a* stays, to first order. False when the three
// conditions do not determine a move.
bool MoveForViewer(LinearRgb c, const Matrix3& sim, double dL, double db, LinearRgb& out)
{
    LinearRgb s = Apply(sim, c);
    s = {std::clamp(s.r, 0.0f, 1.0f), std::clamp(s.g, 0.0f, 1.0f), std::clamp(s.b, 0.0f, 1.0f)};
    const LabJacobian js = JacobianAt(s), jc = JacobianAt(c);
    const Row3 m[3] = {Times(js.L, sim), Times(js.b, sim), jc.a};
    auto solve = [&m](const double(&rhs)[3], double(&x)[3]) {
        auto det = [](const Row3(&a)[3]) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                   a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                   a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double d = det(m);
        if (!(std::fabs(d) > 1e-9))
            return false;
        for (int k = 0; k < 3; ++k) {
            Row3 mk[3] = {m[0], m[1], m[2]};
            for (int r = 0; r < 3; ++r)
                mk[r][std::size_t(k)] = rhs[r];
            x[k] = det(mk) / d;
        }
        return true;
    };
    double moveL[3], moveB[3];
    if (!solve({dL, 0.0, 0.0}, moveL) || !solve({0.0, db, 0.0}, moveB))
        return false;
    // Longest part of `move` from `from` that keeps every channel inside 0..1.
    auto fit = [](const double(&from)[3], const double(&move)[3]) {
        double t = 1.0;
        for (int k = 0; k < 3; ++k) {
            if (from[k] + move[k] > 1.0)
                t = std::min(t, (1.0 - from[k]) / move[k]);
            else if (from[k] + move[k] < 0.0)
                t = std::min(t, -from[k] / move[k]);
        }
        return std::max(t, 0.0);
    };
    // The yellow-blue part first, then as much of the lightness part as fits.
    const double v[3] = {c.r, c.g, c.b};
    const double tb = fit(v, moveB);
    const double w[3] = {v[0] + tb * moveB[0], v[1] + tb * moveB[1], v[2] + tb * moveB[2]};
    const double tl = fit(w, moveL);
    out = {float(w[0] + tl * moveL[0]), float(w[1] + tl * moveL[1]), float(w[2] + tl * moveL[2])};
    return true;
}

} // namespace

AssistParams AssistParameters(Deficiency d, int level)
{
    if (d == Deficiency::None || level < 1 || level > kAssistLevels)
        return {};
    // Gains rise by level; the angle tips the lost red-green signal mostly into
    // yellow-blue, partly into lightness (measured on plates, see the
    // legibility benchmark).
    constexpr float kGain[kAssistLevels] = {0.7f, 1.0f, 1.3f, 1.6f};
    AssistParams p;
    p.gain = kGain[level - 1];
    p.angleDegrees = 63.4f;
    p.chromaLow = 3.0f;
    p.chromaHigh = 10.0f;
    return p;
}

std::uint32_t AssistPixel(std::uint32_t rgb, const AssistParams& p)
{
    rgb &= 0x00FFFFFFu;
    const LinearRgb c = PixelToLinear(rgb);
    const Lab lab = LinearToLab(c);
    const float w = p.gain == 0 ? 0.0f : ChromaWeight(Chroma(lab), p);
    if (w == 0)
        return rgb;
    // The red-green signal the viewer cannot see, moved into lightness and
    // yellow-blue.
    const float angle = p.angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const float s = p.gain * lab.a * w;
    const float dL = s * std::cos(angle), db = s * std::sin(angle);
    if (p.viewer == Deficiency::Protan || p.viewer == Deficiency::Deutan) {
        LinearRgb out;
        static const Matrix3 kProtan = VienotMatrix(Deficiency::Protan);
        static const Matrix3 kDeutan = VienotMatrix(Deficiency::Deutan);
        if (MoveForViewer(c, p.viewer == Deficiency::Protan ? kProtan : kDeutan, dL, db, out))
            return LinearToPixel(out);
    }
    return LabToSrgb(MoveInLab(lab, dL, db));
}

AssistTable::AssistTable(Deficiency d, int level, std::vector<std::uint32_t> nodes)
    : m_deficiency(d), m_level(level), m_nodes(std::move(nodes))
{
}

std::uint32_t AssistTable::Map(std::uint32_t rgb) const
{
    std::uint32_t p = rgb & 0x00FFFFFFu;
    assist_kernel::MapScalar(m_nodes.data(), &p, 1);
    return p;
}

std::shared_ptr<const AssistTable> BuildAssistTable(Deficiency d, int level)
{
    return BuildAssistTable(d, level, AssistParameters(d, level));
}

std::shared_ptr<const AssistTable> BuildAssistTable(Deficiency d, int level, const AssistParams& p)
{
    if (d == Deficiency::None || level < 1 || level > kAssistLevels)
        return nullptr;
    constexpr int n = AssistTable::kNodes, m = n + 1;
    std::vector<std::uint32_t> nodes(std::size_t(m) * m * m);
    auto at = [](int r, int g, int b) {
        return (std::size_t(r) * m + std::size_t(g)) * m + std::size_t(b);
    };
    for (int r = 0; r < m; ++r)
        for (int g = 0; g < m; ++g)
            for (int b = 0; b < m; ++b) {
                const int rr = std::min(r, n - 1), gg = std::min(g, n - 1), bb = std::min(b, n - 1);
                if (rr != r || gg != g || bb != b) {
                    nodes[at(r, g, b)] = nodes[at(rr, gg, bb)];
                    continue;
                }
                const std::uint32_t rgb = Rgb(std::uint32_t(r * AssistTable::kStep),
                                              std::uint32_t(g * AssistTable::kStep),
                                              std::uint32_t(b * AssistTable::kStep));
                nodes[at(r, g, b)] = AssistPixel(rgb, p);
            }
    return std::make_shared<const AssistTable>(d, level, std::move(nodes));
}

void ApplyAssist(const AssistTable& table, ImageView image)
{
    assist_kernel::Map(table.Nodes(), image.pixels, image.count());
}

} // namespace vantrel::vision
