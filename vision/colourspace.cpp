#include "vision/colourspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vantrel::vision {
namespace {

// sRGB transfer function, IEC 61966-2-1:1999 section 5.2: linear segment below
// 0.04045 (slope 1/12.92), else ((V + 0.055) / 1.055)^2.4.
double DecodeExact(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double EncodeExact(double v)
{
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

// Built at compile time would need a constexpr pow; a function-local constant
// is thread-safe and built once.
const std::array<float, 256>& DecodeTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = static_cast<float>(DecodeExact(i / 255.0));
        return t;
    }();
    return table;
}

// Linear sRGB to XYZ: IEC 61966-2-1 primaries (ITU-R BT.709: red 0.64/0.33,
// green 0.30/0.60, blue 0.15/0.06) and D65 white (0.3127, 0.3290), matrix
// derived to 7 digits as in Lindbloom's "RGB/XYZ matrices"; rows sum to the
// D65 white below, so white maps to a* = b* = 0.
constexpr double kToXyz[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                                 {0.2126729, 0.7151522, 0.0721750},
                                 {0.0193339, 0.1191920, 0.9503041}};
// Its inverse (same source).
constexpr double kFromXyz[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                   {-0.9692660, 1.8760108, 0.0415560},
                                   {0.0556434, -0.2040259, 1.0572252}};

// CIE 15:2004 section 8.2.1: f(t) = t^(1/3) above (6/29)^3, else the linear
// segment t / (3 (6/29)^2) + 4/29.
constexpr double kEpsilon = 216.0 / 24389.0; // (6/29)^3
constexpr double kKappa = 24389.0 / 27.0;    // (29/3)^3

double LabF(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double LabFInverse(double f)
{
    const double t = f * f * f;
    return t > kEpsilon ? t : (116.0 * f - 16.0) / kKappa;
}

} // namespace

float SrgbToLinear(std::uint8_t v)
{
    return DecodeTable()[v];
}

float SrgbToLinear(float v)
{
    return static_cast<float>(DecodeExact(v));
}

float LinearToSrgb(float v)
{
    return static_cast<float>(EncodeExact(std::clamp(double(v), 0.0, 1.0)));
}

std::uint8_t LinearToSrgb8(float v)
{
    return static_cast<std::uint8_t>(std::lround(LinearToSrgb(v) * 255.0f));
}

LinearRgb PixelToLinear(std::uint32_t rgb)
{
    const auto& t = DecodeTable();
    return {t[(rgb >> 16) & 0xFFu], t[(rgb >> 8) & 0xFFu], t[rgb & 0xFFu]};
}

std::uint32_t LinearToPixel(LinearRgb c)
{
    return std::uint32_t(LinearToSrgb8(c.r)) << 16 | std::uint32_t(LinearToSrgb8(c.g)) << 8 |
           std::uint32_t(LinearToSrgb8(c.b));
}

Xyz LinearToXyz(LinearRgb c)
{
    const double v[3] = {c.r, c.g, c.b};
    double o[3];
    for (int i = 0; i < 3; ++i)
        o[i] = kToXyz[i][0] * v[0] + kToXyz[i][1] * v[1] + kToXyz[i][2] * v[2];
    return {float(o[0]), float(o[1]), float(o[2])};
}

LinearRgb XyzToLinear(Xyz c)
{
    const double v[3] = {c.X, c.Y, c.Z};
    double o[3];
    for (int i = 0; i < 3; ++i)
        o[i] = kFromXyz[i][0] * v[0] + kFromXyz[i][1] * v[1] + kFromXyz[i][2] * v[2];
    return {float(o[0]), float(o[1]), float(o[2])};
}

Lab XyzToLab(Xyz c)
{
    // CIE 15:2004 eq. 8.10-8.12 relative to the D65 white.
    const double fx = LabF(c.X / double(kD65White.X));
    const double fy = LabF(c.Y / double(kD65White.Y));
    const double fz = LabF(c.Z / double(kD65White.Z));
    return {float(116.0 * fy - 16.0), float(500.0 * (fx - fy)), float(200.0 * (fy - fz))};
}

Xyz LabToXyz(Lab c)
{
    const double fy = (c.L + 16.0) / 116.0;
    const double fx = fy + c.a / 500.0;
    const double fz = fy - c.b / 200.0;
    return {float(LabFInverse(fx) * kD65White.X), float(LabFInverse(fy) * kD65White.Y),
            float(LabFInverse(fz) * kD65White.Z)};
}

Lab LinearToLab(LinearRgb c)
{
    return XyzToLab(LinearToXyz(c));
}

LinearRgb LabToLinear(Lab c)
{
    return XyzToLinear(LabToXyz(c));
}

Lab SrgbToLab(std::uint32_t rgb)
{
    return LinearToLab(PixelToLinear(rgb));
}

std::uint32_t LabToSrgb(Lab c)
{
    return LinearToPixel(LabToLinear(c));
}

bool InSrgbGamut(Lab c, float tolerance)
{
    const LinearRgb l = LabToLinear(c);
    const auto in = [tolerance](float v) { return v >= -tolerance && v <= 1.0f + tolerance; };
    return in(l.r) && in(l.g) && in(l.b);
}

float Chroma(Lab c)
{
    return std::hypot(c.a, c.b);
}

float HueDegrees(Lab c)
{
    const double h = std::atan2(double(c.b), double(c.a)) * 180.0 / std::numbers::pi;
    return static_cast<float>(h < 0 ? h + 360.0 : h);
}

} // namespace vantrel::vision
