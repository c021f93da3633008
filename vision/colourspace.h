#pragma once

#include <cstdint>

namespace vantrel::vision {

/// Linear-light sRGB, each channel nominally 0..1 (values outside are allowed
/// on the way through a simulation and clipped only when encoding).
struct LinearRgb {
    float r = 0, g = 0, b = 0;
};

/// CIE 1931 XYZ, scaled so that the D65 white has Y = 1.
struct Xyz {
    float X = 0, Y = 0, Z = 0;
};

/// CIE 1976 L*a*b* relative to the D65 white (L* 0..100).
struct Lab {
    float L = 0, a = 0, b = 0;
};

/// The D65 reference white in the XYZ scale above.
inline constexpr Xyz kD65White{0.95047f, 1.0f, 1.08883f};

/// sRGB transfer function, 8-bit code value to linear light (table lookup).
[[nodiscard]] float SrgbToLinear(std::uint8_t v);
/// sRGB transfer function for a code value scaled to 0..1.
[[nodiscard]] float SrgbToLinear(float v);
/// Inverse transfer function, linear 0..1 (clipped) to an encoded value 0..1.
[[nodiscard]] float LinearToSrgb(float v);
/// Inverse transfer function to the nearest 8-bit code value (clipped).
[[nodiscard]] std::uint8_t LinearToSrgb8(float v);

/// A 0x00RRGGBB pixel (top byte ignored) to linear light.
[[nodiscard]] LinearRgb PixelToLinear(std::uint32_t rgb);
/// Linear light to a 0x00RRGGBB pixel, each channel clipped to 0..1 first.
[[nodiscard]] std::uint32_t LinearToPixel(LinearRgb c);

[[nodiscard]] Xyz LinearToXyz(LinearRgb c);
[[nodiscard]] LinearRgb XyzToLinear(Xyz c);
[[nodiscard]] Lab XyzToLab(Xyz c);
[[nodiscard]] Xyz LabToXyz(Lab c);
[[nodiscard]] Lab LinearToLab(LinearRgb c);
[[nodiscard]] LinearRgb LabToLinear(Lab c);

/// A 0x00RRGGBB pixel (top byte ignored) to CIELAB.
[[nodiscard]] Lab SrgbToLab(std::uint32_t rgb);
/// CIELAB to the nearest 0x00RRGGBB pixel; out-of-gamut colours are clipped
/// per channel in linear light.
[[nodiscard]] std::uint32_t LabToSrgb(Lab c);
/// True when the colour lies inside the sRGB gamut (within `tolerance` in
/// linear light on each channel).
[[nodiscard]] bool InSrgbGamut(Lab c, float tolerance = 1e-4f);

/// Chroma C*ab and hue angle h_ab in degrees 0..360.
[[nodiscard]] float Chroma(Lab c);
[[nodiscard]] float HueDegrees(Lab c);

} // namespace vantrel::vision
