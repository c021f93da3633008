#include "tools/figurebench/variants.h"

#include "tools/plategen/prng.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel::figurebench {
namespace {

using plategen::SplitMix64;

// A standard normal deviate (Box–Muller) from the tool's own generator, so a
// seed gives the same picture everywhere.
double Gaussian(SplitMix64& rng)
{
    const double u = std::max(1e-12, rng.Unit()), v = rng.Unit();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

QImage AddNoise(const QImage& image, double sigma, SplitMix64& rng)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const auto ch = [&](int v) {
                return std::clamp(int(std::lround(v + sigma * Gaussian(rng))), 0, 255);
            };
            row[x] = qRgb(ch(qRed(row[x])), ch(qGreen(row[x])), ch(qBlue(row[x])));
        }
    }
    return out;
}

// The truth of a new picture w × h whose pixel (x, y) shows the old picture
// at `from(x + 0.5, y + 0.5)`; outside the old picture there are no dots.
template <typename From> void MapTruth(const Sample& in, Sample& out, int w, int h, From from)
{
    out.mask.assign(std::size_t(w) * h, 0);
    out.labels.assign(out.mask.size(), 0);
    const int iw = in.picture.width(), ih = in.picture.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QPointF p = from(QPointF(x + 0.5, y + 0.5));
            const int sx = int(std::floor(p.x())), sy = int(std::floor(p.y()));
            if (sx < 0 || sy < 0 || sx >= iw || sy >= ih)
                continue;
            const std::size_t i = std::size_t(y) * w + x, j = std::size_t(sy) * iw + sx;
            out.mask[i] = in.mask[j];
            out.labels[i] = in.labels[j];
        }
}

QRgb PaperOf(const QImage& image)
{
    return image.pixel(1, 1);
}

// The plate on a larger sheet of its own paper, lit more on one side.
Sample OnSheet(const Sample& s, SplitMix64& rng)
{
    const int margin = s.picture.width() / 4 + rng.Between(0, s.picture.width() / 4);
    const int w = s.picture.width() + 2 * margin, h = s.picture.height() + 2 * margin;
    const int dx = margin + rng.Between(-margin / 2, margin / 2);
    const int dy = margin + rng.Between(-margin / 2, margin / 2);
    Sample out{QImage(w, h, QImage::Format_RGB32), {}, {}};
    out.picture.fill(PaperOf(s.picture));
    QPainter p(&out.picture);
    p.drawImage(dx, dy, s.picture);
    p.end();
    MapTruth(s, out, w, h, [dx, dy](QPointF q) { return q - QPointF(dx, dy); });
    // Uneven light: up to 12 % darker towards one side.
    const double angle = rng.Unit() * 2 * std::numbers::pi, depth = 0.05 + 0.07 * rng.Unit();
    const double ux = std::cos(angle), uy = std::sin(angle), span = std::hypot(w, h) / 2;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double t = ((x - w / 2.0) * ux + (y - h / 2.0) * uy) / span; // -1..1
            const double f = 1.0 - depth * (t + 1.0) / 2.0;
            row[x] = qRgb(int(qRed(row[x]) * f), int(qGreen(row[x]) * f), int(qBlue(row[x]) * f));
        }
    }
    return out;
}

Sample Rotate(const Sample& s, double degrees)
{
    const int w = s.picture.width(), h = s.picture.height();
    Sample out{QImage(w, h, QImage::Format_RGB32), {}, {}};
    out.picture.fill(PaperOf(s.picture));
    QTransform t;
    t.translate(w / 2.0, h / 2.0);
    t.rotate(degrees);
    t.translate(-w / 2.0, -h / 2.0);
    QPainter p(&out.picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setTransform(t);
    p.drawImage(0, 0, s.picture);
    p.end();
    const QTransform back = t.inverted();
    MapTruth(s, out, w, h, [&back](QPointF q) { return back.map(q); });
    return out;
}

Sample Scale(const Sample& s, double factor)
{
    const int w = int(std::lround(s.picture.width() * factor));
    const int h = int(std::lround(s.picture.height() * factor));
    Sample out{s.picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32),
               {},
               {}};
    MapTruth(s, out, w, h, [factor](QPointF q) { return q / factor; });
    return out;
}

} // namespace

const std::vector<Variant>& AllVariants()
{
    static const std::vector<Variant> all = {Variant::Clean,   Variant::Border, Variant::Noise,
                                             Variant::Rotated, Variant::Jpeg60, Variant::Half,
                                             Variant::Double,  Variant::Photo};
    return all;
}

const char* VariantName(Variant v)
{
    switch (v) {
    case Variant::Clean:
        return "clean";
    case Variant::Border:
        return "border";
    case Variant::Noise:
        return "noise";
    case Variant::Rotated:
        return "rotated";
    case Variant::Jpeg60:
        return "jpeg60";
    case Variant::Half:
        return "half";
    case Variant::Double:
        return "double";
    case Variant::Photo:
        return "photo";
    }
    return "?";
}

QImage JpegRoundTrip(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    QImage back;
    back.loadFromData(bytes, "JPEG");
    return back.convertToFormat(QImage::Format_RGB32);
}

Sample MakeVariant(const Sample& sample, Variant v, std::uint64_t seed)
{
    SplitMix64 rng(seed ^ 0x7F4A7C159E3779B9ull);
    const double angle = (rng.Unit() < 0.5 ? -1 : 1) * (2.0 + 6.0 * rng.Unit());
    switch (v) {
    case Variant::Clean:
        return sample;
    case Variant::Border:
        return OnSheet(sample, rng);
    case Variant::Noise:
        return {AddNoise(sample.picture, 5.0, rng), sample.mask, sample.labels};
    case Variant::Rotated:
        return Rotate(sample, angle);
    case Variant::Jpeg60:
        return {JpegRoundTrip(sample.picture, 60), sample.mask, sample.labels};
    case Variant::Half:
        return Scale(sample, 0.5);
    case Variant::Double:
        return Scale(sample, 2.0);
    case Variant::Photo: {
        Sample s = Rotate(OnSheet(sample, rng), angle);
        s.picture = JpegRoundTrip(AddNoise(s.picture, 4.0, rng), 60);
        return s;
    }
    }
    return sample;
}

} // namespace vantrel::figurebench
