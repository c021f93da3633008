#include "figure/finder.h"

#include "figure/choose.h"
#include "figure/disc.h"
#include "figure/dots.h"
#include "figure/labimage.h"

#include <algorithm>
#include <cmath>

namespace vantrel::figure {
namespace {

using namespace detail;

// Pictures smaller than this on either side cannot show a plate's dots.
constexpr int kMinSide = 48;

// A pixel between a dot and the paper belongs to the dot while it is less than
// kEdge times as far from the dot's colour as from the paper's: the soft rim of a
// scanned dot counts as the dot, as it does to the eye.
constexpr float kEdge = 2.0f;

// Colours of picture pixels, computed when first asked for: a 15-bit
// quantisation is far finer than the dot/paper decision needs.
class LabCache {
  public:
    LabCache() : m_lab(32768), m_known(32768, 0) {}
    const Lab& Of(std::uint32_t p)
    {
        const std::uint32_t i = ((p >> 9) & 0x7C00u) | ((p >> 6) & 0x3E0u) | ((p >> 3) & 0x1Fu);
        if (!m_known[i]) {
            // The centre of the cell of 8 codes per channel.
            m_lab[i] = vision::SrgbToLab((p & 0xF8F8F8u) | 0x040404u);
            m_known[i] = 1;
        }
        return m_lab[i];
    }

  private:
    std::vector<Lab> m_lab;
    std::vector<std::uint8_t> m_known;
};

FigureResult NotFound(FigureResult r, Outcome outcome, std::string why)
{
    r.outcome = outcome;
    r.found = false;
    r.reason = std::move(why);
    return r;
}

} // namespace

FigureResult FindFigure(ConstImageView picture, const FinderOptions& options)
{
    FigureResult result;
    result.width = picture.width;
    result.height = picture.height;
    if (picture.pixels == nullptr || picture.count() == 0)
        return NotFound(result, Outcome::Unusable, "the picture is empty");
    if (picture.width < kMinSide || picture.height < kMinSide)
        return NotFound(result, Outcome::Unusable, "the picture is too small to show a plate");

    const PlateLocation where = LocatePlate(picture);
    if (!where.found)
        return NotFound(result, Outcome::NoPlate, "no plate found: " + where.why);
    result.disc = where.disc;

    // The disc's surroundings at the working scale.
    const Disc& d = where.disc;
    const int diameter = std::max(1, options.workingDiameter);
    const int factor = std::max(1, int(std::ceil(2.0 * d.radius / diameter)));
    const double margin = d.radius * 1.12;
    const int x0 = std::max(0, int(std::floor(d.x - margin)));
    const int y0 = std::max(0, int(std::floor(d.y - margin)));
    const int x1 = std::min(picture.width, int(std::ceil(d.x + margin)));
    const int y1 = std::min(picture.height, int(std::ceil(d.y + margin)));
    const int w = (x1 - x0) / factor, h = (y1 - y0) / factor;
    if (w < 8 || h < 8)
        return NotFound(result, Outcome::NoPlate, "no plate found: the disc is too small");
    const LabImage work = DownscaleToLab(picture, x0, y0, w, h, factor);
    const double cx = (d.x - x0) / factor, cy = (d.y - y0) / factor, r = d.radius / factor;

    const DotMap dots = SegmentDots(work, where.paper, cx, cy, r);
    const Choice choice = ChooseFigure(dots);
    result.dotCount = int(dots.dots.size());
    if (!choice.plate)
        return NotFound(result, Outcome::NoPlate, "no plate found: " + choice.why);
    result.confidence = std::clamp(choice.score / 0.25, 0.0, 1.0);
    if (result.confidence < options.minConfidence)
        return NotFound(result, Outcome::NoFigure,
                        "a plate, but no group of its dots stands out as a figure");

    // Paint the dot pixels of the chosen cells at the picture's own scale.
    result.mask.assign(picture.count(), 0);
    LabCache lab;
    for (int y = y0; y < y0 + h * factor; ++y) {
        const int wy = (y - y0) / factor;
        const std::uint32_t* row = picture.pixels + std::size_t(y) * picture.width;
        std::uint8_t* out = result.mask.data() + std::size_t(y) * picture.width;
        for (int x = x0; x < x0 + w * factor; ++x) {
            const int owner = dots.owner[std::size_t(wy) * w + (x - x0) / factor];
            if (owner < 0 || choice.role[owner] == 0)
                continue;
            const Lab& c = lab.Of(row[x]);
            if (DistanceSquared(c, dots.dots[owner].colour) >=
                kEdge * kEdge * DistanceSquared(c, where.paper))
                continue;
            if (choice.role[owner] == 2) {
                out[x] = kFigureMark;
                ++result.figurePixels;
            } else {
                out[x] = kSecondFigureMark;
                ++result.secondPixels;
            }
        }
    }
    result.found = result.figurePixels > 0;
    result.secondFound = result.secondPixels > 0;
    result.outcome = result.found ? Outcome::Found : Outcome::NoFigure;
    result.reason = result.found ? "figure found" : "a plate, but its figure has no pixels";
    if (!result.found)
        result.mask.clear();
    return result;
}

} // namespace vantrel::figure
