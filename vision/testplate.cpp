#include "vision/testplate.h"

#include "vision/colourspace.h"
#include "vision/simulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace vantrel::vision {
namespace {

// splitmix64: fully specified, so a seed draws the same plate everywhere.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return double(Next() >> 11) * 0x1.0p-53; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }

  private:
    std::uint64_t m_state;
};

struct Point {
    double x, y;
};
using Stroke = std::vector<Point>;

// Appends a cubic Bézier from the stroke's last point, flattened.
void CubicTo(Stroke& s, Point c1, Point c2, Point to)
{
    const Point p0 = s.back();
    for (int i = 1; i <= 12; ++i) {
        const double t = i / 12.0, u = 1 - t;
        s.push_back(
            {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * to.x,
             u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * to.y});
    }
}

Stroke Ellipse(Point c, double rx, double ry)
{
    Stroke s;
    for (int i = 0; i <= 36; ++i) {
        const double a = i * 2 * 3.14159265358979 / 36;
        s.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return s;
}

// Centre lines of the digits in a 100 × 160 box.
std::vector<Stroke> Digit(char d)
{
    switch (d) {
    case '0':
        return {Ellipse({50, 80}, 40, 72)};
    case '1':
        return {{{24, 32}, {56, 6}, {56, 154}}};
    case '2': {
        Stroke s{{12, 42}};
        CubicTo(s, {12, -8}, {90, -8}, {88, 44});
        CubicTo(s, {86, 86}, {14, 112}, {12, 154});
        s.push_back({92, 154});
        return {s};
    }
    case '3': {
        Stroke s{{12, 24}};
        CubicTo(s, {40, -8}, {92, 2}, {86, 42});
        CubicTo(s, {82, 70}, {60, 76}, {42, 76});
        CubicTo(s, {94, 76}, {100, 128}, {80, 146});
        CubicTo(s, {60, 166}, {22, 162}, {10, 138});
        return {s};
    }
    case '4':
        return {{{70, 154}, {70, 6}, {6, 108}, {96, 108}}};
    case '5': {
        Stroke s{{88, 6}, {22, 6}, {16, 72}};
        CubicTo(s, {50, 50}, {94, 66}, {92, 108});
        CubicTo(s, {90, 160}, {32, 168}, {10, 138});
        return {s};
    }
    case '6': {
        Stroke s{{82, 14}};
        CubicTo(s, {44, -10}, {10, 34}, {10, 98});
        CubicTo(s, {10, 170}, {90, 168}, {90, 112});
        CubicTo(s, {90, 62}, {22, 62}, {12, 104});
        return {s};
    }
    case '7':
        return {{{8, 6}, {92, 6}, {40, 154}}};
    case '8':
        return {Ellipse({50, 40}, 32, 34), Ellipse({50, 116}, 40, 38)};
    case '9': {
        Stroke s{{18, 146}};
        CubicTo(s, {56, 170}, {90, 126}, {90, 62});
        CubicTo(s, {90, -10}, {10, -8}, {10, 48});
        CubicTo(s, {10, 98}, {78, 98}, {88, 56});
        return {s};
    }
    default:
        return {};
    }
}

double SegmentDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The figure: digits laid out side by side, one stroke set per digit.
struct Figure {
    std::vector<std::vector<Stroke>> digits;
    double pen = 0;

    // Index of the digit whose pen covers p, or -1.
    int DigitAt(Point p) const
    {
        for (std::size_t d = 0; d < digits.size(); ++d)
            for (const Stroke& s : digits[d])
                for (std::size_t i = 1; i < s.size(); ++i)
                    if (SegmentDistance(p, s[i - 1], s[i]) <= pen / 2)
                        return int(d);
        return -1;
    }
};

Figure LayOut(const std::string& text, Point centre, double height)
{
    const double scale = height / 160.0, advance = 118.0;
    const double total = advance * double(text.size()) - (advance - 100.0);
    Figure f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const double ox = centre.x - total * scale / 2 + double(i) * advance * scale;
        const double oy = centre.y - height / 2;
        std::vector<Stroke> strokes = Digit(text[i]);
        for (Stroke& s : strokes)
            for (Point& p : s)
                p = {ox + p.x * scale, oy + p.y * scale};
        f.digits.push_back(std::move(strokes));
    }
    return f;
}

struct Dot {
    double x, y, r;
};

// Non-overlapping dots in the disc, large first, then smaller ones into the gaps.
std::vector<Dot> PlaceDots(Rng& rng, double cx, double cy, double radius, double unit)
{
    struct Pass {
        double rMin, rMax;
        int attempts;
    };
    const Pass passes[] = {
        {1.6, 2.1, 2500}, {1.2, 1.6, 5000}, {0.85, 1.2, 9000}, {0.6, 0.85, 14000}};
    std::vector<Dot> dots;
    // A coarse grid of dot indices, to test overlap against near dots only.
    const double cell = 2.2 * unit * 2 + 2;
    const int n = int(std::ceil(2 * radius / cell)) + 2;
    std::vector<std::vector<int>> grid(std::size_t(n) * std::size_t(n));
    auto cellOf = [&](double v, double c0) {
        return std::clamp(int((v - c0 + radius) / cell), 0, n - 1);
    };
    for (const Pass& pass : passes) {
        for (int a = 0; a < pass.attempts; ++a) {
            const double r = rng.Between(pass.rMin, pass.rMax) * unit;
            const double x = rng.Between(cx - radius, cx + radius);
            const double y = rng.Between(cy - radius, cy + radius);
            if (std::hypot(x - cx, y - cy) + r > radius)
                continue;
            const int gx = cellOf(x, cx), gy = cellOf(y, cy);
            bool free = true;
            for (int j = std::max(0, gy - 1); j <= std::min(n - 1, gy + 1) && free; ++j)
                for (int i = std::max(0, gx - 1); i <= std::min(n - 1, gx + 1) && free; ++i)
                    for (int k : grid[std::size_t(j * n + i)]) {
                        const Dot& o = dots[std::size_t(k)];
                        // Keep a gap of paper, about a sixth of a unit, between dots.
                        if (std::hypot(o.x - x, o.y - y) < o.r + r + 0.35 * unit) {
                            free = false;
                            break;
                        }
                    }
            if (!free)
                continue;
            grid[std::size_t(gy * n + gx)].push_back(int(dots.size()));
            dots.push_back({x, y, r});
        }
    }
    return dots;
}

// The direction in linear RGB along which a dichromat of type d sees no change
// (Viénot's simulation maps it to zero), scaled to unit length.
std::array<double, 3> ConfusionDirection(Deficiency d)
{
    const Matrix3 t = VienotMatrix(d);
    // Rows 0 and 1 are equal for these projections; the null vector is normal to rows 0 and 2.
    const std::array<double, 3> a{t.m[0][0], t.m[0][1], t.m[0][2]};
    const std::array<double, 3> b{t.m[2][0], t.m[2][1], t.m[2][2]};
    std::array<double, 3> v{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                            a[0] * b[1] - a[1] * b[0]};
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (v[0] < 0)
        for (double& c : v)
            c = -c;
    for (double& c : v)
        c /= len;
    return v;
}

// Halfway between the protan and deutan directions: both dichromats lose most of it.
std::array<double, 3> MeanConfusion()
{
    const auto p = ConfusionDirection(Deficiency::Protan);
    const auto d = ConfusionDirection(Deficiency::Deutan);
    return {(p[0] + d[0]) / 2, (p[1] + d[1]) / 2, (p[2] + d[2]) / 2};
}

LinearRgb Along(LinearRgb c, const std::array<double, 3>& v, double t)
{
    return {float(c.r + t * v[0]), float(c.g + t * v[1]), float(c.b + t * v[2])};
}

Lab Jitter(Rng& rng, Lab c, double dl, double dab)
{
    return {float(c.L + rng.Between(-dl, dl)), float(c.a + rng.Between(-dab, dab)),
            float(c.b + rng.Between(-dab, dab))};
}

template <std::size_t N> Lab Pick(Rng& rng, const std::array<Lab, N>& shades)
{
    return shades[std::size_t(rng.Int(0, int(N) - 1))];
}

// What stays fixed over one plate: the direction (in L*, b*) in which a
// hidden figure differs from its field.
struct Style {
    double hiddenL = 0, hiddenB = 0;
};

Style PlateStyle(Rng& rng)
{
    const double angle = rng.Between(0, 2 * 3.14159265358979);
    return {7.0 * std::cos(angle), 11.0 * std::sin(angle)};
}

// The colour of one dot: `digit` is -1 for the field, else the figure digit.
LinearRgb DotColour(PlateKind kind, const Style& style, Rng& rng, int digit)
{
    const bool fig = digit >= 0;
    switch (kind) {
    case PlateKind::RedOnOlive: {
        // Olive field; the figure is the field moved far along the red-green
        // confusion lines, into pinks and reds of about the field's lightness.
        constexpr std::array<Lab, 4> field{
            {{60, -8, 36}, {54, -5, 32}, {66, -10, 40}, {58, -3, 28}}};
        const LinearRgb base = LabToLinear(Jitter(rng, Pick(rng, field), 5, 3));
        if (!fig)
            return base;
        return Along(base, MeanConfusion(), rng.Between(0.20, 0.30));
    }
    case PlateKind::GreenOnOrange: {
        // Orange field; the figure is the field moved the other way along the
        // confusion lines, into yellow-greens.
        constexpr std::array<Lab, 3> field{{{64, 24, 48}, {58, 28, 44}, {69, 20, 52}}};
        const LinearRgb base = LabToLinear(Jitter(rng, Pick(rng, field), 5, 3));
        if (!fig)
            return base;
        return Along(base, MeanConfusion(), -rng.Between(0.16, 0.22));
    }
    case PlateKind::Vanishing: {
        // Field of yellows and yellow-greens; the figure is the same field moved
        // along the line both red-green dichromats confuse.
        constexpr std::array<Lab, 3> field{{{66, -4, 40}, {62, -1, 42}, {71, -6, 46}}};
        const LinearRgb base = LabToLinear(Jitter(rng, Pick(rng, field), 5, 3));
        if (!fig)
            return base;
        return Along(base, MeanConfusion(), rng.Between(0.18, 0.24));
    }
    case PlateKind::Classification: {
        // Grey field; the first digit lies on a protan confusion line through
        // the greys (a protan loses it), the second on a deutan one.
        const Lab grey{float(rng.Between(52, 72)), float(rng.Between(-1.5, 1.5)),
                       float(rng.Between(-1.5, 1.5))};
        const LinearRgb base = LabToLinear(grey);
        if (!fig)
            return base;
        const auto v = ConfusionDirection(digit == 0 ? Deficiency::Protan : Deficiency::Deutan);
        LinearRgb c = Along(base, v, rng.Between(0.11, 0.16));
        if (digit != 0)
            c.b += 0.06f; // towards purple
        return c;
    }
    case PlateKind::Hidden: {
        // Strong red-green noise hides, for normal viewers, a figure that
        // differs a little in lightness and yellow-blue (in a direction of its own).
        const double a = rng.Between(-26, 26);
        const double b = rng.Between(18, 28) + (fig ? style.hiddenB : 0);
        const double l = rng.Between(58, 64) + (fig ? style.hiddenL : 0);
        return LabToLinear(Lab{float(l), float(a), float(b)});
    }
    }
    return {};
}

std::uint8_t Channel(double v)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

const char* PlateKindName(PlateKind kind)
{
    switch (kind) {
    case PlateKind::RedOnOlive:
        return "red_on_olive";
    case PlateKind::GreenOnOrange:
        return "green_on_orange";
    case PlateKind::Vanishing:
        return "vanishing";
    case PlateKind::Classification:
        return "classification";
    case PlateKind::Hidden:
        return "hidden";
    }
    return "";
}

std::optional<PlateKind> ParsePlateKind(std::string_view name)
{
    for (PlateKind k : kPlateKinds)
        if (name == PlateKindName(k))
            return k;
    return std::nullopt;
}

TestPlate DrawTestPlate(PlateKind kind, std::uint64_t seed, int size)
{
    size = std::clamp(size, 160, 2000);
    Rng rng(seed ^ (0xA0761D6478BD642Full * (std::uint64_t(kind) + 1)));
    TestPlate plate;
    plate.width = plate.height = size;
    const std::size_t count = std::size_t(size) * std::size_t(size);
    plate.pixels.assign(count, 0);
    plate.mask.assign(count, 0);
    plate.labels.assign(count, 0);

    // The disc leaves a border of paper; its dots scale with it.
    const double cx = size / 2.0 + rng.Between(-0.02, 0.02) * size;
    const double cy = size / 2.0 + rng.Between(-0.02, 0.02) * size;
    const double radius = size * rng.Between(0.40, 0.44);
    const double unit = radius / 40.0;
    const int digits = kind == PlateKind::Classification ? 2 : rng.Int(1, 2);
    for (int i = 0; i < digits; ++i)
        plate.figure += char('0' + rng.Int(i == 0 ? 1 : 0, 9));
    const double height = radius * 1.05;
    const Figure figure = [&] {
        Figure f = LayOut(plate.figure, {cx, cy}, height);
        f.pen = radius * rng.Between(0.14, 0.17);
        return f;
    }();

    const std::vector<Dot> dots = PlaceDots(rng, cx, cy, radius, unit);
    const Style style = PlateStyle(rng);
    std::vector<LinearRgb> colour(dots.size());
    std::vector<int> digitOf(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        digitOf[i] = figure.DigitAt({dots[i].x, dots[i].y});
        colour[i] = DotColour(kind, style, rng, digitOf[i]);
    }

    // Near-white paper, a little warm, with a faint gradient across the page.
    const Lab paperLab{float(rng.Between(93, 96)), float(rng.Between(-0.8, 0.8)),
                       float(rng.Between(2, 6))};
    const LinearRgb paper = LabToLinear(paperLab);
    const double tilt = rng.Between(-0.03, 0.03);
    std::vector<float> coverage(count, 0.0f);
    std::vector<std::int32_t> owner(count, -1);
    constexpr int kSub = 4; // 4 × 4 samples per pixel for the dot edges
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const Dot& d = dots[i];
        const int x0 = std::max(0, int(d.x - d.r) - 1), x1 = std::min(size - 1, int(d.x + d.r) + 1);
        const int y0 = std::max(0, int(d.y - d.r) - 1), y1 = std::min(size - 1, int(d.y + d.r) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                int in = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx) {
                        const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
                        in += std::hypot(px - d.x, py - d.y) <= d.r;
                    }
                if (in == 0)
                    continue;
                const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
                coverage[at] = float(in) / (kSub * kSub);
                owner[at] = std::int32_t(i);
            }
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
            const float shade = float(1.0 + tilt * (double(x + y) / size - 1.0));
            LinearRgb c{paper.r * shade, paper.g * shade, paper.b * shade};
            const int id = owner[at];
            if (id >= 0) {
                const float k = coverage[at];
                const LinearRgb& dc = colour[std::size_t(id)];
                c = {c.r + k * (dc.r - c.r), c.g + k * (dc.g - c.g), c.b + k * (dc.b - c.b)};
                // A pixel belongs to a dot when the dot covers most of it.
                if (k >= 0.5f) {
                    plate.mask[at] = digitOf[std::size_t(id)] >= 0 ? 255 : 128;
                    plate.labels[at] = static_cast<std::uint16_t>(id + 1);
                }
            }
            // Slight noise: triangular, about ±2 code values per channel.
            auto noisy = [&](float v) {
                return Channel(LinearToSrgb(v) * 255.0 + (rng.Unit() + rng.Unit() - 1.0) * 2.0);
            };
            plate.pixels[at] = Rgb(noisy(c.r), noisy(c.g), noisy(c.b));
        }
    return plate;
}

} // namespace vantrel::vision
