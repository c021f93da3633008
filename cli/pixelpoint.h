#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::cli {

/// A pixel of the original picture: x to the right, y down, both from 0.
struct PixelPoint {
    int x = 0;
    int y = 0;
};

/// What --highlight asks for: the point whose original colour is picked and
/// the tolerance in CIEDE2000 units.
struct HighlightRequest {
    PixelPoint point;
    float tolerance = 0;
};

/// Parses "X,Y" or "X,Y,TOL" (TOL defaulting to the viewer's starting
/// tolerance). On a malformed text or a tolerance outside the viewer's range,
/// nothing, with the reason in `error`.
std::optional<HighlightRequest> ParseHighlight(std::string_view text, std::string* error);

/// Why `point` cannot be used on a `width` × `height` picture called `name`
/// (it lies outside: the message gives the size), empty when it can.
std::string PointProblem(PixelPoint point, int width, int height, const std::string& name);

} // namespace vantrel::cli
