#pragma once

#include <cstdint>

namespace vantrel::colour {

/// Lightness and saturation of one pixel in the HLS model, each 0..255.
struct Hls {
    std::uint16_t lum = 0;
    std::uint16_t sat = 0;
    bool operator==(const Hls&) const = default;
};

/// Measures a pixel (bits 0–23; the top byte is ignored) with integer
/// arithmetic only: L = (max + min + 1) / 2 and the classic HLS saturation,
/// both rounded as integer divisions that round down. No hue is computed.
Hls RGBtoHLS(std::uint32_t pixel);

} // namespace vantrel::colour
