#include "figure/labimage.h"

#include <algorithm>
#include <array>

namespace vantrel::figure::detail {

namespace {

// CIELAB's cube-root function f(t) for t = X/Xn, Y/Yn or Z/Zn in 0..1, read
// from a table with linear interpolation: the cube root costs more than the
// rest of the conversion, and the table's error stays below 0.01 ΔE.
class CubeRootTable {
  public:
    CubeRootTable()
    {
        // vision's conversion gives f(t) back through L* of the grey (t, t, t).
        for (int i = 0; i <= kSteps + 1; ++i) {
            const float t = float(i) / kSteps;
            const vision::Lab grey = vision::XyzToLab(
                {t * vision::kD65White.X, t * vision::kD65White.Y, t * vision::kD65White.Z});
            m_f[std::size_t(i)] = (grey.L + 16.0f) / 116.0f;
        }
    }
    [[nodiscard]] float operator()(float t) const
    {
        const float u = std::clamp(t, 0.0f, 1.0f) * float(kSteps);
        const int i = int(u);
        return m_f[std::size_t(i)] +
               (m_f[std::size_t(i) + 1] - m_f[std::size_t(i)]) * (u - float(i));
    }

  private:
    static constexpr int kSteps = 2048;
    std::array<float, kSteps + 2> m_f{};
};

} // namespace

LabImage DownscaleToLab(ConstImageView picture, int x0, int y0, int width, int height, int factor)
{
    // Blocks are averaged in linear light, as a camera or the eye mixes them.
    std::array<float, 256> linear{};
    for (int c = 0; c < 256; ++c)
        linear[std::size_t(c)] = vision::SrgbToLinear(std::uint8_t(c));
    const CubeRootTable f;
    const vision::Xyz& white = vision::kD65White;

    LabImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t(width) * height);
    std::vector<float> sums(std::size_t(width) * 3);
    const float scale = 1.0f / float(factor * factor);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int dy = 0; dy < factor; ++dy) {
            const std::uint32_t* row =
                picture.pixels + std::size_t(y0 + y * factor + dy) * picture.width + x0;
            for (int x = 0; x < width; ++x) {
                float* s = &sums[std::size_t(x) * 3];
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint32_t p = row[x * factor + dx];
                    s[0] += linear[RedOf(p)];
                    s[1] += linear[GreenOf(p)];
                    s[2] += linear[BlueOf(p)];
                }
            }
        }
        for (int x = 0; x < width; ++x) {
            const float* s = &sums[std::size_t(x) * 3];
            const vision::Xyz c = vision::LinearToXyz({s[0] * scale, s[1] * scale, s[2] * scale});
            const float fx = f(c.X / white.X), fy = f(c.Y / white.Y), fz = f(c.Z / white.Z);
            out.pixels[std::size_t(y) * width + x] = {116.0f * fy - 16.0f, 500.0f * (fx - fy),
                                                      200.0f * (fy - fz)};
        }
    }
    return out;
}

} // namespace vantrel::figure::detail
