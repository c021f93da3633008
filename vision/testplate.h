#pragma once

#include "core/image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::vision {

/// The kinds of plate colour-vision test books hold.
enum class PlateKind {
    RedOnOlive,     // red/pink figure on olive (transformation plates)
    GreenOnOrange,  // green figure on orange
    Vanishing,      // figure on the red-green confusion lines of its field
    Classification, // red and purple figures on grey, one per deficiency
    Hidden,         // figure in a difference red-green noise masks for normal viewers
};

inline constexpr PlateKind kPlateKinds[] = {PlateKind::RedOnOlive, PlateKind::GreenOnOrange,
                                            PlateKind::Vanishing, PlateKind::Classification,
                                            PlateKind::Hidden};

/// "red_on_olive", "green_on_orange", "vanishing", "classification", "hidden".
[[nodiscard]] const char* PlateKindName(PlateKind kind);
[[nodiscard]] std::optional<PlateKind> ParsePlateKind(std::string_view name);

/// A drawn plate with its truth: `mask` is 255 on figure dot pixels, 128 on
/// background dot pixels and 0 on paper and gaps; `labels` numbers the dots
/// from 1 (0 off the dots). Paper is near-white with a border around the disc,
/// dot edges are anti-aliased and every pixel carries slight noise, as a scan
/// gives.
struct TestPlate {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB
    std::vector<std::uint8_t> mask;
    std::vector<std::uint16_t> labels;
    std::string figure; // the digits of the figure

    [[nodiscard]] ImageView View() { return {pixels.data(), width, height}; }
    [[nodiscard]] ConstImageView View() const { return {pixels.data(), width, height}; }
};

/// Draws a plate of `kind`; the same (kind, seed) gives the same plate on
/// every machine. `size` is the picture's side in pixels (clamped 160..2000).
[[nodiscard]] TestPlate DrawTestPlate(PlateKind kind, std::uint64_t seed, int size = 480);

} // namespace vantrel::vision
