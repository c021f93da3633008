#pragma once

#include "core/image.h"
#include "vision/colourspace.h"
#include "vision/simulate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel::vision {

/// Assist levels 1..4, weakest to strongest.
inline constexpr int kAssistLevels = 4;

/// How one (viewer, level) recolours. The red-green signal a* that the viewer
/// cannot see is added to lightness and yellow-blue: L* += gain·cos(angle)·a*·w,
/// b* += gain·sin(angle)·a*·w, where w ramps smoothly from 0 at chroma
/// `chromaLow` to 1 at `chromaHigh`, so greys and paper stay as they are.
///
/// With `viewer` set, the move is made where that viewer sees it: the output
/// is solved so that the viewer's simulated L* and b* (Viénot 1999) change by
/// those amounts while a colour-normal viewer's a* stays as it was. Without
/// it, the move is made in the normal viewer's CIELAB.
struct AssistParams {
    float gain = 0;
    float angleDegrees = 0;
    float chromaLow = 0;
    float chromaHigh = 1;
    Deficiency viewer = Deficiency::None;
};

/// The parameters of a viewer type and level (zero gain outside 1..4 or for
/// Deficiency::None).
[[nodiscard]] AssistParams AssistParameters(Deficiency d, int level);

/// The recolouring itself, exactly, for one colour. Where the moved colour
/// leaves the sRGB gamut the move is shortened until it fits.
[[nodiscard]] std::uint32_t AssistPixel(std::uint32_t rgb, const AssistParams& p);

/// The recolouring of one (viewer, level) sampled on a 3-D grid over the sRGB
/// cube, applied with tetrahedral interpolation. Immutable once built; share
/// it between frames and threads.
class AssistTable {
  public:
    /// Nodes per channel: every 5th code value (255 = 51 × 5), so grid nodes
    /// fall exactly on the code values they sample.
    static constexpr int kNodes = 52;
    static constexpr int kStep = 5;

    AssistTable(Deficiency d, int level, std::vector<std::uint32_t> nodes);

    [[nodiscard]] Deficiency Type() const { return m_deficiency; }
    [[nodiscard]] int Level() const { return m_level; }
    /// The interpolated colour of one 0x00RRGGBB pixel (top byte ignored; 0 out).
    [[nodiscard]] std::uint32_t Map(std::uint32_t rgb) const;
    /// Nodes, (kNodes + 1)³ of them, red major, blue minor; the last node of
    /// each axis repeats the one before so interpolation never reads past it.
    [[nodiscard]] const std::uint32_t* Nodes() const { return m_nodes.data(); }

  private:
    Deficiency m_deficiency;
    int m_level;
    std::vector<std::uint32_t> m_nodes;
};

/// Builds the table of a viewer type and level 1..4; nullptr for
/// Deficiency::None or any other level.
[[nodiscard]] std::shared_ptr<const AssistTable> BuildAssistTable(Deficiency d, int level);
/// The same with explicit parameters (for measuring alternatives).
[[nodiscard]] std::shared_ptr<const AssistTable> BuildAssistTable(Deficiency d, int level,
                                                                  const AssistParams& p);

/// Recolours every pixel in place; pixels come back with a top byte of 0.
/// Pixels whose channels differ by at most 2 code values (greys, white,
/// black, clean paper) come back exactly as they were.
void ApplyAssist(const AssistTable& table, ImageView image);

} // namespace vantrel::vision
