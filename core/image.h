#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

/// A view of a frame buffer owned elsewhere: width × height pixels, row-major,
/// top row first, no padding. Each pixel is 0x00RRGGBB (red in bits 16–23,
/// green in bits 8–15, blue in bits 0–7).
struct ImageView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    /// Number of pixels, width × height (0 for an empty view).
    [[nodiscard]] std::size_t count() const
    {
        return width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0;
    }
};

/// Read-only counterpart of ImageView.
struct ConstImageView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    ConstImageView() = default;
    ConstImageView(const std::uint32_t* p, int w, int h) : pixels(p), width(w), height(h) {}
    ConstImageView(ImageView v) : pixels(v.pixels), width(v.width), height(v.height) {} // NOLINT

    [[nodiscard]] std::size_t count() const
    {
        return width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0;
    }
};

/// Channels of a 0x00RRGGBB pixel.
constexpr std::uint32_t RedOf(std::uint32_t p) { return (p >> 16) & 0xFFu; }
constexpr std::uint32_t GreenOf(std::uint32_t p) { return (p >> 8) & 0xFFu; }
constexpr std::uint32_t BlueOf(std::uint32_t p) { return p & 0xFFu; }
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r * 65536u + g * 256u + b;
}

} // namespace vantrel
