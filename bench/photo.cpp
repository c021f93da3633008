#include "photo.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace vantrel::bench {
namespace {

// Value noise on a coarse lattice, smoothly interpolated: one octave of texture.
class Lattice {
  public:
    Lattice(int cells, std::mt19937& rng) : m_cells(cells), m_values((cells + 2) * (cells + 2))
    {
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (float& v : m_values)
            v = unit(rng);
    }
    // u, v in [0, 1).
    [[nodiscard]] float At(float u, float v) const
    {
        const float x = u * float(m_cells), y = v * float(m_cells);
        const int ix = int(x), iy = int(y);
        const float fx = Smooth(x - float(ix)), fy = Smooth(y - float(iy));
        const auto at = [&](int i, int j) { return m_values[(j * (m_cells + 2)) + i]; };
        const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
        const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
        return top + (bottom - top) * fy;
    }

  private:
    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    int m_cells;
    std::vector<float> m_values;
};

} // namespace

QImage PhotoLike(int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    // Shading and texture: three channels of several octaves each, the
    // coarse ones strong (sky, walls), the fine ones weak (foliage, fabric).
    std::vector<Lattice> octaves[3];
    for (auto& channel : octaves)
        for (int cells : {3, 9, 40, 160, 700, 1500})
            channel.emplace_back(cells, rng);
    const float weights[] = {70.0f, 30.0f, 12.0f, 8.0f, 8.0f, 6.0f};
    const float base[3] = {float(90 + rng() % 80), float(90 + rng() % 80), float(80 + rng() % 80)};

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float v = float(y) / float(height);
        for (int x = 0; x < width; ++x) {
            const float u = float(x) / float(width);
            int c[3];
            // Sensor noise: a sum of two small uniform steps per channel (a
            // standard deviation of about 3 levels), cheaper than a normal
            // distribution.
            const auto bits = std::uint32_t(rng());
            for (int k = 0; k < 3; ++k) {
                float value = base[k];
                for (std::size_t o = 0; o < octaves[k].size(); ++o)
                    value += weights[o] * octaves[k][o].At(u, v);
                const int step = int((bits >> (8 * k)) & 7) + int((bits >> (8 * k + 4)) & 7) - 7;
                c[k] = std::clamp(int(std::lround(value)) + step, 0, 255);
            }
            row[x] = qRgb(c[0], c[1], c[2]);
        }
    }

    // Objects: shaded shapes with hard edges over the background.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 60; ++i) {
        const QRectF box(unit(rng) * width, unit(rng) * height, (0.03 + 0.2 * unit(rng)) * width,
                         (0.03 + 0.2 * unit(rng)) * height);
        QLinearGradient shade(box.topLeft(), box.bottomRight());
        const QColor colour =
            QColor::fromHsv(int(rng() % 360), int(60 + rng() % 180), int(60 + rng() % 180));
        shade.setColorAt(0, colour.lighter(130));
        shade.setColorAt(1, colour.darker(160));
        painter.setBrush(shade);
        painter.setOpacity(0.6 + 0.4 * unit(rng));
        if (i % 2 == 0)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, box.width() * 0.1, box.height() * 0.1);
    }
    painter.end();

    // The camera's JPEG, read back.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    QImage decoded;
    decoded.loadFromData(buffer.data(), "JPEG");
    return decoded.convertToFormat(QImage::Format_RGB32);
}

} // namespace vantrel::bench
