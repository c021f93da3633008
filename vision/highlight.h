#pragma once

#include "core/image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel::vision {

/// Tolerance of "highlight similar colours", in CIEDE2000 units: what a pick
/// starts with, the range it is held to, and one step of [ / ] or Shift+wheel.
inline constexpr float kHighlightToleranceDefault = 10.0f;
inline constexpr float kHighlightToleranceMin = 1.0f;
inline constexpr float kHighlightToleranceMax = 50.0f;
inline constexpr float kHighlightToleranceStep = 1.0f;

/// Distances are kept per pixel as whole quarters of a ΔE00, one byte each.
inline constexpr int kHighlightUnitsPerDeltaE = 4;
/// The code of every distance of 254 quarters (63.5 ΔE00) or more; no
/// tolerance reaches it.
inline constexpr std::uint8_t kHighlightFarCode = 254;

/// The code of a distance: ⌈4·ΔE⌉, capped at kHighlightFarCode.
[[nodiscard]] std::uint8_t HighlightDistanceCode(float deltaE);

/// The largest code a tolerance keeps: the tolerance held to [min, max], then
/// ⌊4·tolerance⌋. So a pixel is kept exactly when ΔE00 ≤ ⌊4·tolerance⌋ / 4,
/// which is ΔE00 ≤ tolerance for every tolerance on the quarter grid (all the
/// constants above and every step from them).
[[nodiscard]] int HighlightThreshold(float tolerance);

/// How a pixel outside the tolerance is shown: its luma (BT.601 weights) as a
/// grey, moved half way to white; the top byte is kept.
[[nodiscard]] std::uint32_t HighlightFade(std::uint32_t pixel);

/// The picked colour and, for every pixel of the original picture, the code of
/// its CIEDE2000 distance to it (DeltaE2000 of the two SrgbToLab colours). One
/// byte per pixel; made once per pick, then every tolerance is one pass.
class ColourHighlight {
  public:
    /// Nothing picked.
    ColourHighlight() = default;
    /// Measures every pixel of `original` (0x00RRGGBB, top byte ignored)
    /// against `picked`. Each distinct colour is measured once; large pictures
    /// are shared between up to `threads` threads (0: as many as the machine
    /// has, at most 8).
    ColourHighlight(ConstImageView original, std::uint32_t picked, int threads = 0);

    [[nodiscard]] bool Empty() const { return m_codes.empty(); }
    [[nodiscard]] std::uint32_t Picked() const { return m_picked; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    /// Codes of the original's pixels, row-major, top row first.
    [[nodiscard]] std::span<const std::uint8_t> Codes() const { return m_codes; }
    /// Whether original pixel `index` lies within `tolerance` of the pick.
    [[nodiscard]] bool Keeps(std::size_t index, float tolerance) const;

    /// Writes the highlighted frame: each pixel of `frame` whose original pixel
    /// is within `tolerance` as it is, every other one through HighlightFade.
    /// With `flipped`, frame pixel i shows original pixel count − 1 − i (the
    /// frame turned 180°). `out` may be `frame` itself. Returns false and
    /// leaves `out` alone when nothing is picked or either size differs from
    /// the original's.
    bool Apply(ConstImageView frame, ImageView out, float tolerance, bool flipped) const;

  private:
    std::vector<std::uint8_t> m_codes;
    std::uint32_t m_picked = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace vantrel::vision
