#include "figure/disc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vantrel::figure::detail {
namespace {

// The coarse look works on at most this many pixels along the longer side.
constexpr int kCoarseSide = 256;
// Colours this far (ΔE76) from the paper count as ink at the coarse scale.
constexpr float kCoarseInk = 10.0f;

struct Blob {
    long area = 0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int label = 0;
};

// Paper: the median colour of the picture's outermost two coarse pixels, and
// how much of that frame is close to it.
Lab FramePaper(const LabImage& img, double& agreement)
{
    std::vector<float> L, a, b;
    std::vector<Lab> frame;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (x < 2 || y < 2 || x >= img.width - 2 || y >= img.height - 2)
                frame.push_back(img.At(x, y));
    for (const Lab& p : frame) {
        L.push_back(p.L);
        a.push_back(p.a);
        b.push_back(p.b);
    }
    const Lab paper{Median(L), Median(a), Median(b)};
    long close = 0;
    for (const Lab& p : frame)
        close += DistanceSquared(p, paper) < 12.0f * 12.0f;
    agreement = frame.empty() ? 0.0 : double(close) / double(frame.size());
    return paper;
}

// Box mean of a 0/1 map over a (2r+1)² window, via a summed-area table.
std::vector<float> BoxMean(const std::vector<std::uint8_t>& map, int w, int h, int r)
{
    std::vector<int> sat(std::size_t(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sat[std::size_t(y + 1) * (w + 1) + x + 1] =
                map[std::size_t(y) * w + x] + sat[std::size_t(y) * (w + 1) + x + 1] +
                sat[std::size_t(y + 1) * (w + 1) + x] - sat[std::size_t(y) * (w + 1) + x];
    std::vector<float> out(map.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - r), x1 = std::min(w, x + r + 1);
            const int y0 = std::max(0, y - r), y1 = std::min(h, y + r + 1);
            const int s = sat[std::size_t(y1) * (w + 1) + x1] -
                          sat[std::size_t(y0) * (w + 1) + x1] -
                          sat[std::size_t(y1) * (w + 1) + x0] + sat[std::size_t(y0) * (w + 1) + x0];
            out[std::size_t(y) * w + x] = float(s) / float((x1 - x0) * (y1 - y0));
        }
    return out;
}

// 4-connected components of `map`; labels from 1, 0 for the rest.
std::vector<Blob> Components(const std::vector<std::uint8_t>& map, int w, int h,
                             std::vector<int>& labels)
{
    labels.assign(map.size(), 0);
    std::vector<Blob> blobs;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!map[start] || labels[start] != 0)
            continue;
        Blob blob;
        blob.label = int(blobs.size()) + 1;
        labels[start] = blob.label;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            ++blob.area;
            blob.sx += x;
            blob.sy += y;
            blob.sxx += double(x) * x;
            blob.syy += double(y) * y;
            blob.sxy += double(x) * y;
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                 y + 1 < h ? i + w : -1};
            for (const int j : next)
                if (j >= 0 && map[j] && labels[j] == 0) {
                    labels[j] = blob.label;
                    stack.push_back(j);
                }
        }
        blobs.push_back(blob);
    }
    return blobs;
}

} // namespace

float Median(std::vector<float>& values)
{
    if (values.empty())
        return 0.0f;
    const auto mid = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

PlateLocation LocatePlate(ConstImageView picture)
{
    PlateLocation out;
    const int longer = std::max(picture.width, picture.height);
    const int factor = std::max(1, (longer + kCoarseSide - 1) / kCoarseSide);
    const int w = picture.width / factor, h = picture.height / factor;
    const LabImage coarse = DownscaleToLab(picture, 0, 0, w, h, factor);

    double agreement = 0.0;
    out.paper = FramePaper(coarse, agreement);
    if (agreement < 0.4) {
        out.why = "no even paper around the picture's edge";
        return out;
    }

    std::vector<std::uint8_t> ink(coarse.pixels.size());
    for (std::size_t i = 0; i < ink.size(); ++i)
        ink[i] = DistanceSquared(coarse.pixels[i], out.paper) > kCoarseInk * kCoarseInk;
    // Close the gaps between dots: a disc of dots becomes one solid patch.
    const int r = std::max(1, std::min(w, h) / 80);
    const std::vector<float> density = BoxMean(ink, w, h, r);
    std::vector<std::uint8_t> solid(ink.size());
    for (std::size_t i = 0; i < solid.size(); ++i)
        solid[i] = density[i] >= 0.3f;
    std::vector<int> labels;
    std::vector<Blob> blobs = Components(solid, w, h, labels);
    std::sort(blobs.begin(), blobs.end(),
              [](const Blob& p, const Blob& q) { return p.area > q.area; });

    out.why = "no round patch of dots";
    for (std::size_t k = 0; k < std::min<std::size_t>(3, blobs.size()); ++k) {
        const Blob& blob = blobs[k];
        const double n = double(blob.area);
        const double cx = blob.sx / n, cy = blob.sy / n;
        const double radius = std::sqrt(n / std::numbers::pi);
        if (radius < 0.1 * std::min(w, h) || radius < 10.0) {
            out.why = "no patch of dots large enough for a plate";
            break;
        }
        // A disc has equal second moments in every direction.
        const double vxx = blob.sxx / n - cx * cx, vyy = blob.syy / n - cy * cy;
        const double vxy = blob.sxy / n - cx * cy;
        const double tr = vxx + vyy, det = vxx * vyy - vxy * vxy;
        const double disc = std::sqrt(std::max(0.0, tr * tr / 4 - det));
        const double ratio = (tr / 2 - disc) / std::max(1e-9, tr / 2 + disc);
        // and fills its circle, with little outside it.
        long inside = 0, circle = 0;
        for (int y = std::max(0, int(cy - radius)); y <= std::min(h - 1, int(cy + radius) + 1); ++y)
            for (int x = std::max(0, int(cx - radius)); x <= std::min(w - 1, int(cx + radius) + 1);
                 ++x) {
                const double dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy <= radius * radius) {
                    ++circle;
                    inside += labels[std::size_t(y) * w + x] == blob.label;
                }
            }
        const double fill = circle > 0 ? double(inside) / double(circle) : 0.0;
        if (ratio < 0.75 || fill < 0.88)
            continue;
        out.found = true;
        out.why.clear();
        out.disc = {(cx + 0.5) * factor, (cy + 0.5) * factor, radius * factor};
        break;
    }
    return out;
}

} // namespace vantrel::figure::detail
