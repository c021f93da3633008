#include "figure/dots.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::figure::detail {
namespace {

// Neighbouring pixels of one dot's interior differ by less than this (ΔE76),
// JPEG noise included; the rim of a dot and the seam between two touching
// dots of different colours differ by more.
constexpr float kFlat = 10.0f;

// Otsu's threshold over a histogram of 0.5-wide bins of ΔE from the paper.
float OtsuThreshold(const std::array<double, 256>& hist)
{
    double total = 0, sum = 0;
    for (int i = 0; i < 256; ++i) {
        total += hist[i];
        sum += i * hist[i];
    }
    double w0 = 0, s0 = 0, best = -1;
    int at = 0;
    for (int i = 0; i < 255; ++i) {
        w0 += hist[i];
        s0 += i * hist[i];
        const double w1 = total - w0;
        if (w0 <= 0 || w1 <= 0)
            continue;
        const double m0 = s0 / w0, m1 = (sum - s0) / w1;
        const double between = w0 * w1 * (m0 - m1) * (m0 - m1);
        if (between > best) {
            best = between;
            at = i;
        }
    }
    return (float(at) + 1.0f) * 0.5f;
}

} // namespace

DotMap SegmentDots(const LabImage& image, const Lab& paper, double cx, double cy, double radius)
{
    const int w = image.width, h = image.height;
    const std::size_t n = std::size_t(w) * h;
    DotMap map;
    map.width = w;
    map.height = h;
    map.owner.assign(n, -1);

    // Inside the disc (a little beyond, for dots the coarse circle cuts).
    std::vector<std::uint8_t> inside(n, 0);
    std::vector<float> paperDistance(n, 0.0f);
    std::array<double, 256> hist{};
    const double reach = radius * 1.04;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const std::size_t i = std::size_t(y) * w + x;
            if (dx * dx + dy * dy > reach * reach)
                continue;
            inside[i] = 1;
            paperDistance[i] = std::sqrt(DistanceSquared(image.pixels[i], paper));
            hist[std::min(255, int(paperDistance[i] * 2.0f))] += 1.0;
        }
    map.inkThreshold = std::clamp(OtsuThreshold(hist), 8.0f, 40.0f);

    // Interiors: ink, and flat against all four neighbours.
    std::vector<std::uint8_t> core(n, 0);
    const float flat2 = kFlat * kFlat;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            if (!inside[i] || paperDistance[i] < map.inkThreshold)
                continue;
            const Lab& p = image.pixels[i];
            core[i] = DistanceSquared(p, image.pixels[i - 1]) < flat2 &&
                      DistanceSquared(p, image.pixels[i + 1]) < flat2 &&
                      DistanceSquared(p, image.pixels[i - w]) < flat2 &&
                      DistanceSquared(p, image.pixels[i + w]) < flat2;
        }

    // Each 4-connected interior is one dot; grow all of them at once into the
    // rest of the disc, so every pixel joins the cell of its nearest interior.
    std::vector<int> queue;
    queue.reserve(n);
    struct Sum {
        double L = 0, a = 0, b = 0;
        int count = 0;
    };
    std::vector<Sum> sums;
    for (std::size_t start = 0; start < n; ++start) {
        if (!core[start] || map.owner[start] >= 0)
            continue;
        const int label = int(sums.size());
        Sum s;
        const std::size_t first = queue.size();
        queue.push_back(int(start));
        map.owner[start] = label;
        for (std::size_t q = first; q < queue.size(); ++q) {
            const int i = queue[q];
            const Lab& p = image.pixels[i];
            s.L += p.L;
            s.a += p.a;
            s.b += p.b;
            ++s.count;
            const int x = i % w;
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, i - w, i + w};
            for (const int j : next)
                if (j >= 0 && std::size_t(j) < n && core[j] && map.owner[j] < 0) {
                    map.owner[j] = label;
                    queue.push_back(j);
                }
        }
        sums.push_back(s);
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int i = queue[q];
        const int x = i % w;
        const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, i - w, i + w};
        for (const int j : next)
            if (j >= 0 && std::size_t(j) < n && inside[j] && map.owner[j] < 0) {
                map.owner[j] = map.owner[i];
                queue.push_back(j);
            }
    }

    map.dots.resize(sums.size());
    for (std::size_t k = 0; k < sums.size(); ++k) {
        const double c = sums[k].count;
        map.dots[k].colour = {float(sums[k].L / c), float(sums[k].a / c), float(sums[k].b / c)};
    }
    std::vector<double> sx(sums.size(), 0.0), sy(sums.size(), 0.0);
    long inkPixels = 0, insidePixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            insidePixels += inside[i];
            const int k = map.owner[i];
            if (k < 0)
                continue;
            Dot& d = map.dots[k];
            if (DistanceSquared(image.pixels[i], d.colour) >=
                DistanceSquared(image.pixels[i], paper))
                continue;
            ++d.pixels;
            ++inkPixels;
            sx[k] += x + 0.5;
            sy[k] += y + 0.5;
            // Cells meet at the borders between different owners.
        }
    for (std::size_t k = 0; k < map.dots.size(); ++k) {
        Dot& d = map.dots[k];
        if (d.pixels == 0)
            continue;
        d.x = float(sx[k] / d.pixels);
        d.y = float(sy[k] / d.pixels);
        d.rho = float(std::hypot(d.x - cx, d.y - cy) / radius);
    }
    map.inkShare = insidePixels > 0 ? double(inkPixels) / double(insidePixels) : 0.0;

    std::vector<std::uint64_t> pairs;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const int k = map.owner[i];
            if (k < 0)
                continue;
            for (const std::size_t j : {i + 1, i + std::size_t(w)}) {
                const int l = map.owner[j];
                if (l >= 0 && l != k)
                    pairs.push_back(std::uint64_t(std::min(k, l)) << 32 |
                                    std::uint32_t(std::max(k, l)));
            }
        }
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t i = 0; i < pairs.size();) {
        std::size_t j = i;
        while (j < pairs.size() && pairs[j] == pairs[i])
            ++j;
        map.edges.push_back({int(pairs[i] >> 32), int(pairs[i] & 0xFFFFFFFFu), float(j - i)});
        i = j;
    }
    return map;
}

} // namespace vantrel::figure::detail
