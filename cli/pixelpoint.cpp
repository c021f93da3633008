#include "cli/pixelpoint.h"

#include "vision/highlight.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantrel::cli {
namespace {

// The whole of `text` as a number of type T, else nothing.
template <typename T> std::optional<T> WholeNumber(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<HighlightRequest> ParseHighlight(std::string_view text, std::string* error)
{
    const auto fail = [&](std::string reason) -> std::optional<HighlightRequest> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    const std::size_t first = text.find(',');
    const std::size_t second = first == text.npos ? text.npos : text.find(',', first + 1);
    if (first == text.npos)
        return fail("expected X,Y or X,Y,TOL");
    const std::size_t yEnd = second == text.npos ? text.size() : second;
    const auto x = WholeNumber<int>(text.substr(0, first));
    const auto y = WholeNumber<int>(text.substr(first + 1, yEnd - first - 1));
    if (!x || !y || *x < 0 || *y < 0)
        return fail("X and Y must be whole numbers from 0 (pixels of the original picture)");
    HighlightRequest request{{*x, *y}, vision::kHighlightToleranceDefault};
    if (second != text.npos) {
        const auto tolerance = WholeNumber<float>(text.substr(second + 1));
        // A value out of range is refused rather than clamped: a script asking
        // for 80 would otherwise get 50 without knowing.
        if (!tolerance || !(*tolerance >= vision::kHighlightToleranceMin &&
                            *tolerance <= vision::kHighlightToleranceMax)) {
            char reason[96];
            std::snprintf(reason, sizeof reason, "TOL must be a number from %g to %g (CIEDE2000)",
                          double(vision::kHighlightToleranceMin),
                          double(vision::kHighlightToleranceMax));
            return fail(reason);
        }
        request.tolerance = *tolerance;
    }
    return request;
}

std::string PointProblem(PixelPoint point, int width, int height, const std::string& name)
{
    if (point.x >= 0 && point.y >= 0 && point.x < width && point.y < height)
        return {};
    return name + ": pixel (" + std::to_string(point.x) + ", " + std::to_string(point.y) +
           ") lies outside the picture, which is " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels (x from 0 to " + std::to_string(width - 1) +
           ", y from 0 to " + std::to_string(height - 1) + ")";
}

} // namespace vantrel::cli
