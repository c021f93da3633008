#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vantrel {

/// A view of pixels owned elsewhere: width × height pixels, row-major, top row
/// first, no padding. Each pixel is 0x00RRGGBB (red in bits 16–23, green in
/// bits 8–15, blue in bits 0–7). `Pixel` is std::uint32_t or its const form.
template <typename Pixel> struct BasicImageView {
    static_assert(std::is_same_v<std::remove_const_t<Pixel>, std::uint32_t>);

    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;

    BasicImageView() = default;
    BasicImageView(Pixel* p, int w, int h) : pixels(p), width(w), height(h) {}
    /// A writable view reads as a read-only one.
    template <typename Other>
    requires(std::is_const_v<Pixel>&& std::is_same_v<const Other, Pixel>)
        BasicImageView(BasicImageView<Other> v) // NOLINT: implicit on purpose
        : pixels(v.pixels), width(v.width), height(v.height)
    {
    }

    /// Number of pixels, width × height (0 for an empty view).
    [[nodiscard]] std::size_t count() const
    {
        return width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0;
    }
    [[nodiscard]] Pixel* row(int y) const { return pixels + std::size_t(y) * std::size_t(width); }
};

using ImageView = BasicImageView<std::uint32_t>;
using ConstImageView = BasicImageView<const std::uint32_t>;

/// The one pixel buffer that owns its memory: frames, captures and test pages
/// all live in one of these, and everything else works on views of it.
/// `pixels` always holds width × height entries.
struct Image {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;

    Image() = default;
    /// width × height pixels, all 0.
    Image(int w, int h) : pixels(std::size_t(w) * std::size_t(h)), width(w), height(h) {}
    /// A copy of the pixels a view shows.
    explicit Image(ConstImageView v)
        : pixels(v.pixels, v.pixels + v.count()), width(v.width), height(v.height)
    {
    }

    [[nodiscard]] std::size_t count() const { return pixels.size(); }
    [[nodiscard]] bool empty() const { return pixels.empty(); }
    [[nodiscard]] std::uint32_t& at(int x, int y)
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    [[nodiscard]] std::uint32_t at(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    [[nodiscard]] ImageView View() { return {pixels.data(), width, height}; }
    [[nodiscard]] ConstImageView View() const { return {pixels.data(), width, height}; }

    /// Drops the pixels and their memory.
    void Clear() { *this = Image(); }

    bool operator==(const Image&) const = default;
};

/// Channels of a 0x00RRGGBB pixel.
constexpr std::uint32_t RedOf(std::uint32_t p)
{
    return (p >> 16) & 0xFFu;
}
constexpr std::uint32_t GreenOf(std::uint32_t p)
{
    return (p >> 8) & 0xFFu;
}
constexpr std::uint32_t BlueOf(std::uint32_t p)
{
    return p & 0xFFu;
}
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r * 65536u + g * 256u + b;
}

} // namespace vantrel
