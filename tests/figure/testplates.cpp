#include "testplates.h"

#include "tools/plategen/prng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vantrel::test {
namespace {

using plategen::SplitMix64;

struct Rgb3 {
    int r, g, b;
};

constexpr std::uint32_t kPaper = 0xFBF9F2u;

std::uint32_t Pack(int r, int g, int b)
{
    return Rgb(std::uint32_t(std::clamp(r, 0, 255)), std::uint32_t(std::clamp(g, 0, 255)),
               std::uint32_t(std::clamp(b, 0, 255)));
}

// A stroke of a figure: a segment with round ends.
struct Segment {
    double x0, y0, x1, y1;
};

double DistanceToSegment(double px, double py, const Segment& s)
{
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

// Seven-segment digits in a box 1 wide and 1.7 high.
std::vector<Segment> DigitSegments(char digit, double left, double top, double height)
{
    static const char* const kSegments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                              "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    const double w = height / 1.7, h = height;
    std::vector<Segment> out;
    for (const char* s = kSegments[digit - '0']; *s != '\0'; ++s) {
        switch (*s) {
        case 'a':
            out.push_back({0, 0, w, 0});
            break;
        case 'b':
            out.push_back({w, 0, w, h / 2});
            break;
        case 'c':
            out.push_back({w, h / 2, w, h});
            break;
        case 'd':
            out.push_back({0, h, w, h});
            break;
        case 'e':
            out.push_back({0, h / 2, 0, h});
            break;
        case 'f':
            out.push_back({0, 0, 0, h / 2});
            break;
        case 'g':
            out.push_back({0, h / 2, w, h / 2});
            break;
        }
    }
    for (Segment& seg : out) {
        seg.x0 += left;
        seg.x1 += left;
        seg.y0 += top;
        seg.y1 += top;
    }
    return out;
}

// Digits side by side, centred on (cx, cy); one list of strokes per digit.
std::vector<std::vector<Segment>> Number(const std::string& text, double cx, double cy,
                                         double height)
{
    const double w = height / 1.7, gap = w * 0.45;
    const double total = double(text.size()) * w + double(text.size() - 1) * gap;
    std::vector<std::vector<Segment>> out;
    for (std::size_t i = 0; i < text.size(); ++i)
        out.push_back(DigitSegments(text[i], cx - total / 2 + double(i) * (w + gap),
                                    cy - height / 2, height));
    return out;
}

struct Design {
    std::vector<Rgb3> field;
    std::vector<std::vector<Rgb3>> figures; // colours of each stroke group
    std::vector<std::vector<Segment>> strokes;
    std::vector<std::uint8_t> marks; // mask value of each stroke group
    double strokeWidth = 0;
};

Design MakeDesign(PlateKind kind, SplitMix64& rng, int size)
{
    const double c = size / 2.0, h = size * 0.4, pen = size * 0.085;
    const std::vector<Rgb3> olive = {
        {150, 160, 80}, {122, 132, 62}, {176, 170, 96}, {92, 112, 62}, {186, 186, 112}};
    const std::vector<Rgb3> reds = {{215, 82, 70}, {230, 142, 128}, {225, 132, 82}, {200, 96, 106}};
    Design d;
    d.field = olive;
    d.strokeWidth = pen;
    switch (kind) {
    case PlateKind::TwoFigures:
        // The second: close to the field for a colour-normal reader, apart
        // from it along yellow-blue, which a dichromat still sees.
        d.figures = {reds, {{130, 135, 95}, {124, 128, 92}}};
        d.strokes = Number("31", c, c, h);
        d.marks = {255, 64};
        break;
    case PlateKind::WindingLine: {
        d.figures = {reds};
        std::vector<Segment> line;
        double x = c - size * 0.44, y = c + (rng.Unit() - 0.5) * size * 0.1;
        for (int i = 1; i <= 5; ++i) {
            const double nx = c - size * 0.44 + i * size * 0.88 / 5;
            const double ny = c + (rng.Unit() - 0.5) * size * (i == 5 ? 0.1 : 0.35);
            line.push_back({x, y, nx, ny});
            x = nx;
            y = ny;
        }
        d.strokes = {line};
        d.marks = {255};
        d.strokeWidth = size * 0.06;
        break;
    }
    }
    return d;
}

struct Dot {
    double x, y, r;
    std::uint32_t colour;
    std::uint8_t mark;
};

// Non-overlapping dots in the disc, large first, then smaller into the gaps.
std::vector<Dot> PlaceDots(SplitMix64& rng, int size)
{
    const double c = size / 2.0, radius = size * 0.465;
    const double scale = size / 480.0;
    const int cell = std::max(4, int(24 * scale));
    const int cells = size / cell + 1;
    std::vector<std::vector<int>> grid(std::size_t(cells) * cells);
    std::vector<Dot> dots;
    const double passes[][3] = {
        {8, 10, 1500}, {6, 8, 3000}, {4, 6, 6000}, {3, 4, 9000}, {2, 3, 9000}};
    for (const auto& pass : passes)
        for (int a = 0; a < int(pass[2]); ++a) {
            const double r = (pass[0] + (pass[1] - pass[0]) * rng.Unit()) * scale;
            const double x = rng.Unit() * size, y = rng.Unit() * size;
            if (std::hypot(x - c, y - c) + r > radius)
                continue;
            const int gx = int(x) / cell, gy = int(y) / cell;
            bool free = true;
            for (int j = std::max(0, gy - 1); j <= std::min(cells - 1, gy + 1) && free; ++j)
                for (int i = std::max(0, gx - 1); i <= std::min(cells - 1, gx + 1) && free; ++i)
                    for (const int k : grid[std::size_t(j) * cells + i])
                        if (std::hypot(dots[k].x - x, dots[k].y - y) <
                            dots[k].r + r + 2.0 * scale) {
                            free = false;
                            break;
                        }
            if (!free)
                continue;
            grid[std::size_t(gy) * cells + gx].push_back(int(dots.size()));
            dots.push_back({x, y, r, 0, 128});
        }
    return dots;
}

std::uint32_t Shade(SplitMix64& rng, const std::vector<Rgb3>& palette)
{
    const Rgb3& p = palette[std::size_t(rng.Between(0, int(palette.size()) - 1))];
    const int shift = rng.Between(-6, 6);
    return Pack(p.r + shift + rng.Between(-3, 3), p.g + shift + rng.Between(-3, 3),
                p.b + shift + rng.Between(-3, 3));
}

// Anti-aliased dots over paper; a pixel is a dot pixel when the dot covers
// at least half of it.
TestPlate Render(int size, const std::vector<Dot>& dots)
{
    TestPlate plate;
    plate.width = plate.height = size;
    plate.pixels.assign(std::size_t(size) * size, kPaper);
    plate.mask.assign(plate.pixels.size(), 0);
    for (const Dot& d : dots) {
        for (int y = std::max(0, int(d.y - d.r) - 1); y <= std::min(size - 1, int(d.y + d.r) + 1);
             ++y)
            for (int x = std::max(0, int(d.x - d.r) - 1);
                 x <= std::min(size - 1, int(d.x + d.r) + 1); ++x) {
                int covered = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        covered +=
                            std::hypot(x + (sx + 0.5) / 4 - d.x, y + (sy + 0.5) / 4 - d.y) <= d.r;
                if (covered == 0)
                    continue;
                const std::size_t i = std::size_t(y) * size + x;
                const double a = covered / 16.0;
                const std::uint32_t p = plate.pixels[i];
                plate.pixels[i] =
                    Pack(int(std::lround(a * RedOf(d.colour) + (1 - a) * RedOf(p))),
                         int(std::lround(a * GreenOf(d.colour) + (1 - a) * GreenOf(p))),
                         int(std::lround(a * BlueOf(d.colour) + (1 - a) * BlueOf(p))));
                if (covered >= 8)
                    plate.mask[i] = d.mark;
            }
    }
    return plate;
}

double Gaussian(SplitMix64& rng)
{
    const double u = std::max(1e-12, rng.Unit()), v = rng.Unit();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

// Bilinear sample of the picture, paper outside it.
std::uint32_t Sample(const TestPlate& p, double x, double y)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double tx = x - x0, ty = y - y0;
    const auto at = [&](int xi, int yi) {
        return xi < 0 || yi < 0 || xi >= p.width || yi >= p.height
                   ? kPaper
                   : p.pixels[std::size_t(yi) * p.width + xi];
    };
    const std::uint32_t a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1),
                        d = at(x0 + 1, y0 + 1);
    const auto mix = [&](std::uint32_t (*ch)(std::uint32_t)) {
        return int(std::lround((1 - ty) * ((1 - tx) * ch(a) + tx * ch(b)) +
                               ty * ((1 - tx) * ch(c) + tx * ch(d))));
    };
    return Pack(mix(RedOf), mix(GreenOf), mix(BlueOf));
}

std::uint8_t NearestMark(const TestPlate& p, double x, double y)
{
    const int xi = int(std::lround(x)), yi = int(std::lround(y));
    return xi < 0 || yi < 0 || xi >= p.width || yi >= p.height
               ? 0
               : p.mask[std::size_t(yi) * p.width + xi];
}

} // namespace

TestPlate VisionPlate(vision::PlateKind kind, std::uint64_t seed, int size)
{
    const vision::TestPlate drawn = vision::DrawTestPlate(kind, seed, size);
    TestPlate plate;
    plate.width = drawn.width;
    plate.height = drawn.height;
    plate.pixels = drawn.pixels;
    plate.mask = drawn.mask;
    return plate;
}

TestPlate DrawTestPlate(PlateKind kind, std::uint64_t seed, int size)
{
    SplitMix64 rng(seed);
    const Design design = MakeDesign(kind, rng, size);
    std::vector<Dot> dots = PlaceDots(rng, size);
    for (Dot& dot : dots) {
        int group = -1;
        for (std::size_t g = 0; g < design.strokes.size() && group < 0; ++g)
            for (const Segment& s : design.strokes[g])
                if (DistanceToSegment(dot.x, dot.y, s) <= design.strokeWidth / 2) {
                    group = int(g);
                    break;
                }
        if (group < 0) {
            dot.colour = Shade(rng, design.field);
        } else {
            dot.colour = Shade(rng, design.figures[std::size_t(group)]);
            dot.mark = design.marks[std::size_t(group)];
        }
    }
    return Render(size, dots);
}

TestPlate DrawDotsWithoutFigure(std::uint64_t seed, int size)
{
    SplitMix64 rng(seed);
    std::vector<Rgb3> palette;
    for (int i = 0; i < 6; ++i)
        palette.push_back({rng.Between(40, 220), rng.Between(40, 220), rng.Between(40, 220)});
    std::vector<Dot> dots = PlaceDots(rng, size);
    for (Dot& dot : dots)
        dot.colour = Shade(rng, palette);
    return Render(size, dots);
}

TestPlate Rotate(const TestPlate& plate, double degrees)
{
    TestPlate out = plate;
    const double a = degrees * std::numbers::pi / 180.0, ca = std::cos(a), sa = std::sin(a);
    const double cx = plate.width / 2.0, cy = plate.height / 2.0;
    for (int y = 0; y < plate.height; ++y)
        for (int x = 0; x < plate.width; ++x) {
            // Where this pixel comes from in the unturned picture.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double sx = ca * dx + sa * dy + cx - 0.5, sy = -sa * dx + ca * dy + cy - 0.5;
            const std::size_t i = std::size_t(y) * plate.width + x;
            out.pixels[i] = Sample(plate, sx, sy);
            out.mask[i] = NearestMark(plate, sx, sy);
        }
    return out;
}

TestPlate Scale(const TestPlate& plate, double factor)
{
    TestPlate out;
    out.width = std::max(1, int(std::lround(plate.width * factor)));
    out.height = std::max(1, int(std::lround(plate.height * factor)));
    out.pixels.resize(std::size_t(out.width) * out.height);
    out.mask.resize(out.pixels.size());
    const int box = factor < 1.0 ? int(std::lround(1.0 / factor)) : 1;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const double sx = (x + 0.5) / factor - 0.5, sy = (y + 0.5) / factor - 0.5;
            const std::size_t i = std::size_t(y) * out.width + x;
            out.mask[i] = NearestMark(plate, sx, sy);
            if (box == 1) {
                out.pixels[i] = Sample(plate, sx, sy);
                continue;
            }
            // Shrinking averages the pixels each new one covers, as a scanner does.
            int r = 0, g = 0, b = 0, n = 0;
            for (int j = 0; j < box; ++j)
                for (int k = 0; k < box; ++k) {
                    const int px = std::min(plate.width - 1, x * box + k);
                    const int py = std::min(plate.height - 1, y * box + j);
                    const std::uint32_t p = plate.pixels[std::size_t(py) * plate.width + px];
                    r += int(RedOf(p));
                    g += int(GreenOf(p));
                    b += int(BlueOf(p));
                    ++n;
                }
            out.pixels[i] = Pack(r / n, g / n, b / n);
        }
    return out;
}

TestPlate OnSheet(const TestPlate& plate, int margin)
{
    TestPlate out;
    out.width = plate.width + 2 * margin;
    out.height = plate.height + 2 * margin;
    out.pixels.assign(std::size_t(out.width) * out.height, kPaper);
    out.mask.assign(out.pixels.size(), 0);
    for (int y = 0; y < plate.height; ++y)
        for (int x = 0; x < plate.width; ++x) {
            const std::size_t from = std::size_t(y) * plate.width + x;
            const std::size_t to = std::size_t(y + margin) * out.width + x + margin;
            out.pixels[to] = plate.pixels[from];
            out.mask[to] = plate.mask[from];
        }
    return out;
}

TestPlate AddNoise(const TestPlate& plate, double sigma, std::uint64_t seed)
{
    SplitMix64 rng(seed);
    TestPlate out = plate;
    for (std::uint32_t& p : out.pixels) {
        const auto ch = [&](std::uint32_t v) {
            return int(std::lround(v + sigma * Gaussian(rng)));
        };
        p = Pack(ch(RedOf(p)), ch(GreenOf(p)), ch(BlueOf(p)));
    }
    return out;
}

TestPlate JpegLike(const TestPlate& plate, int quality)
{
    // ITU-T T.81 Annex K, tables K.1 (luminance) and K.2 (chrominance), scaled
    // for `quality` as the IJG library does.
    constexpr int kLuma[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                               58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                               22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                               77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                               103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
    constexpr int kChroma[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
    const int s = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    const auto scaled = [s](int q) { return std::clamp((q * s + 50) / 100, 1, 255); };

    const int w = plate.width, h = plate.height;
    // YCbCr (JFIF), chroma averaged over 2×2 blocks.
    std::vector<double> Y(std::size_t(w) * h);
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    std::vector<double> Cb(std::size_t(cw) * ch, 0.0), Cr(Cb.size(), 0.0), count(Cb.size(), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = plate.pixels[std::size_t(y) * w + x];
            const double r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
            Y[std::size_t(y) * w + x] = 0.299 * r + 0.587 * g + 0.114 * b;
            const std::size_t c = std::size_t(y / 2) * cw + x / 2;
            Cb[c] += -0.168736 * r - 0.331264 * g + 0.5 * b;
            Cr[c] += 0.5 * r - 0.418688 * g - 0.081312 * b;
            count[c] += 1;
        }
    for (std::size_t c = 0; c < Cb.size(); ++c) {
        Cb[c] /= count[c];
        Cr[c] /= count[c];
    }
    // Each 8×8 block through the DCT, quantised and back.
    const auto blocks = [&](std::vector<double>& plane, int pw, int ph, const int* table,
                            double bias) {
        std::array<double, 64> cosines{};
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                cosines[std::size_t(u) * 8 + x] = std::cos((2 * x + 1) * u * std::numbers::pi / 16);
        const auto alpha = [](int u) { return u == 0 ? std::sqrt(0.125) : 0.5; };
        for (int by = 0; by < ph; by += 8)
            for (int bx = 0; bx < pw; bx += 8) {
                double in[64], coef[64];
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        in[y * 8 + x] = plane[std::size_t(std::min(ph - 1, by + y)) * pw +
                                              std::min(pw - 1, bx + x)] -
                                        bias;
                for (int v = 0; v < 8; ++v)
                    for (int u = 0; u < 8; ++u) {
                        double sum = 0;
                        for (int y = 0; y < 8; ++y)
                            for (int x = 0; x < 8; ++x)
                                sum += in[y * 8 + x] * cosines[std::size_t(u) * 8 + x] *
                                       cosines[std::size_t(v) * 8 + y];
                        const double q = scaled(table[v * 8 + u]);
                        coef[v * 8 + u] = std::round(alpha(u) * alpha(v) * sum / q) * q;
                    }
                for (int y = 0; y < 8 && by + y < ph; ++y)
                    for (int x = 0; x < 8 && bx + x < pw; ++x) {
                        double sum = 0;
                        for (int v = 0; v < 8; ++v)
                            for (int u = 0; u < 8; ++u)
                                sum += alpha(u) * alpha(v) * coef[v * 8 + u] *
                                       cosines[std::size_t(u) * 8 + x] *
                                       cosines[std::size_t(v) * 8 + y];
                        plane[std::size_t(by + y) * pw + bx + x] = sum + bias;
                    }
            }
    };
    blocks(Y, w, h, kLuma, 128.0);
    blocks(Cb, cw, ch, kChroma, 0.0);
    blocks(Cr, cw, ch, kChroma, 0.0);
    TestPlate out = plate;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double l = Y[std::size_t(y) * w + x];
            const std::size_t c = std::size_t(y / 2) * cw + x / 2;
            out.pixels[std::size_t(y) * w + x] =
                Pack(int(std::lround(l + 1.402 * Cr[c])),
                     int(std::lround(l - 0.344136 * Cb[c] - 0.714136 * Cr[c])),
                     int(std::lround(l + 1.772 * Cb[c])));
        }
    return out;
}

double IoU(const std::vector<std::uint8_t>& got, std::uint8_t gotValue,
           const std::vector<std::uint8_t>& want, std::uint8_t wantValue)
{
    if (got.size() != want.size())
        return 0.0;
    std::size_t inter = 0, uni = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const bool a = got[i] == gotValue, b = want[i] == wantValue;
        inter += a && b;
        uni += a || b;
    }
    return uni > 0 ? double(inter) / double(uni) : 0.0;
}

} // namespace vantrel::test
