#pragma once

#include "vision/colourspace.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::vision {

/// Kinds of colour-vision deficiency: the cone class that is missing or shifted.
enum class Deficiency { None, Protan, Deutan, Tritan };

/// "protan", "deutan", "tritan" or "none" (ASCII, case-insensitive); nothing
/// for any other text.
[[nodiscard]] std::optional<Deficiency> ParseDeficiency(std::string_view name);
/// The lower-case name ParseDeficiency reads.
[[nodiscard]] const char* DeficiencyName(Deficiency d);

/// Simulation models.
enum class SimulationModel {
    /// Viénot, Brettel & Mollon 1999: complete dichromacy (protan, deutan).
    Vienot1999,
    /// Machado, Oliveira & Fernandes 2009: anomalous trichromacy by severity,
    /// severity 1 being dichromacy.
    Machado2009,
};

/// A 3×3 matrix acting on linear-light sRGB column vectors.
struct Matrix3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

[[nodiscard]] LinearRgb Apply(const Matrix3& t, LinearRgb c);

/// Machado et al.'s matrix for `severity` 0..1 (clamped), linearly interpolated
/// between their published matrices at steps of 0.1. None gives the identity.
[[nodiscard]] Matrix3 MachadoMatrix(Deficiency d, float severity);

/// Viénot et al.'s dichromat matrix (protan or deutan). They give no tritan
/// construction: Tritan gets Machado's severity-1 matrix; None the identity.
[[nodiscard]] Matrix3 VienotMatrix(Deficiency d);

/// The matrix of a model; severity only matters for Machado.
[[nodiscard]] Matrix3 SimulationMatrix(Deficiency d, SimulationModel model, float severity = 1.0f);

/// What the viewer sees of a 0x00RRGGBB pixel, as a pixel (clipped in linear light).
[[nodiscard]] std::uint32_t SimulatePixel(const Matrix3& t, std::uint32_t rgb);

} // namespace vantrel::vision
