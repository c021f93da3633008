#include "colour/hls.h"

#include <algorithm>

namespace vantrel::colour {

Hls RGBtoHLS(std::uint32_t pixel)
{
    const std::uint32_t a = pixel & 0xFFu;
    const std::uint32_t b = (pixel >> 8) & 0xFFu;
    const std::uint32_t c = (pixel >> 16) & 0xFFu;
    const std::uint32_t mx = std::max({a, b, c});
    const std::uint32_t mn = std::min({a, b, c});

    Hls out;
    out.lum = static_cast<std::uint16_t>(((mx + mn) * 255 + 255) / 510);
    if (mx == mn)
        return out;

    const std::uint32_t d = mx - mn;
    const std::uint32_t s = mx + mn;
    const std::uint32_t divisor = out.lum <= 127 ? s : 510 - s;
    out.sat = static_cast<std::uint16_t>((d * 255 + divisor / 2) / divisor);
    return out;
}

} // namespace vantrel::colour
