#include "tools/figurebench/nonplates.h"

#include "tools/plategen/prng.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>

namespace vantrel::figurebench {
namespace {

using plategen::SplitMix64;

QColor RandomColour(SplitMix64& rng, int lo = 0, int hi = 255)
{
    return QColor(rng.Between(lo, hi), rng.Between(lo, hi), rng.Between(lo, hi));
}

QImage Canvas(SplitMix64& rng, QColor fill = Qt::white)
{
    const int w = rng.Between(360, 800), h = rng.Between(300, 700);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Smooth value noise: random values on a coarse grid, interpolated.
QImage ValueNoise(SplitMix64& rng, int w, int h, int cell, bool colour)
{
    const int gw = w / cell + 2, gh = h / cell + 2;
    std::vector<QColor> grid(std::size_t(gw) * gh);
    for (auto& c : grid) {
        const int v = rng.Between(0, 255);
        c = colour ? RandomColour(rng) : QColor(v, v, v);
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / cell, fy = double(y) / cell;
            const int ix = int(fx), iy = int(fy);
            const double tx = fx - ix, ty = fy - iy;
            const auto at = [&](int i, int j) { return grid[std::size_t(j) * gw + i]; };
            const auto mix = [&](auto get) {
                return (1 - ty) * ((1 - tx) * get(at(ix, iy)) + tx * get(at(ix + 1, iy))) +
                       ty * ((1 - tx) * get(at(ix, iy + 1)) + tx * get(at(ix + 1, iy + 1)));
            };
            image.setPixel(x, y,
                           qRgb(int(mix([](QColor c) { return c.red(); })),
                                int(mix([](QColor c) { return c.green(); })),
                                int(mix([](QColor c) { return c.blue(); }))));
        }
    return image;
}

void AddGrain(QImage& image, SplitMix64& rng, int amount)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = rng.Between(-amount, amount);
            row[x] =
                qRgb(std::clamp(qRed(row[x]) + d, 0, 255), std::clamp(qGreen(row[x]) + d, 0, 255),
                     std::clamp(qBlue(row[x]) + d, 0, 255));
        }
    }
}

const char* const kWords[] = {"colour", "vision", "plate", "the", "reader", "figure",
                              "page",   "light",  "and",   "of",  "book",   "test",
                              "a",      "dots",   "green", "red"};

QString Sentence(SplitMix64& rng, int words)
{
    QString s;
    for (int i = 0; i < words; ++i)
        s += QString::fromLatin1(kWords[rng.Between(0, 15)]) + ' ';
    return s;
}

// Dots packed in a disc, coloured by `shade`, on white: a plate's layout
// without a figure.
QImage DotDisc(SplitMix64& rng, const std::function<QColor(SplitMix64&, double, double)>& shade)
{
    QImage image(520, 520, QImage::Format_RGB32);
    image.fill(QColor(250, 249, 244));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    std::vector<std::array<double, 3>> placed;
    const double c = 260, R = 240;
    for (int a = 0; a < 30000 && placed.size() < 1400; ++a) {
        const double r = 3 + 9 * std::pow(rng.Unit(), 2.0);
        const double x = c + (rng.Unit() * 2 - 1) * R, y = c + (rng.Unit() * 2 - 1) * R;
        if (std::hypot(x - c, y - c) + r > R)
            continue;
        bool free = true;
        for (const auto& d : placed)
            if (std::hypot(d[0] - x, d[1] - y) < d[2] + r + 2) {
                free = false;
                break;
            }
        if (!free)
            continue;
        placed.push_back({x, y, r});
        p.setBrush(shade(rng, (x - c) / R, (y - c) / R));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    return image;
}

using Drawer = std::function<QImage(SplitMix64&)>;

const std::map<std::string, Drawer>& Drawers()
{
    static const std::map<std::string, Drawer> drawers = {
        {"gradient-linear",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             QPainter p(&img);
             QLinearGradient g(0, 0, img.width(), img.height());
             g.setColorAt(0, RandomColour(rng));
             g.setColorAt(1, RandomColour(rng));
             p.fillRect(img.rect(), g);
             return img;
         }},
        {"gradient-radial",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             QPainter p(&img);
             QRadialGradient g(img.width() / 2.0, img.height() / 2.0, img.height() / 2.5);
             g.setColorAt(0, RandomColour(rng));
             g.setColorAt(1, Qt::white);
             p.fillRect(img.rect(), g);
             return img;
         }},
        {"noise-grey",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng, QColor(128, 128, 128));
             AddGrain(img, rng, 60);
             return img;
         }},
        {"noise-colour",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             for (int y = 0; y < img.height(); ++y)
                 for (int x = 0; x < img.width(); ++x)
                     img.setPixel(x, y, RandomColour(rng).rgb());
             return img;
         }},
        {"photo-landscape",
         [](SplitMix64& rng) {
             QImage img = ValueNoise(rng, rng.Between(400, 800), rng.Between(300, 600), 40, true);
             QPainter p(&img);
             QLinearGradient sky(0, 0, 0, img.height() / 2.0);
             sky.setColorAt(0, QColor(90, 140, 220));
             sky.setColorAt(1, QColor(200, 220, 240));
             p.fillRect(0, 0, img.width(), img.height() / 2, sky);
             p.end();
             AddGrain(img, rng, 6);
             return img;
         }},
        {"photo-texture",
         [](SplitMix64& rng) {
             QImage img = ValueNoise(rng, rng.Between(400, 800), rng.Between(300, 600), 12, true);
             AddGrain(img, rng, 10);
             return img;
         }},
        {"photo-bokeh",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng, QColor(20, 18, 30));
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 60; ++i) {
                 QColor c = RandomColour(rng, 60, 255);
                 c.setAlpha(110);
                 p.setBrush(c);
                 const double r = rng.Between(10, 60);
                 p.drawEllipse(QPointF(rng.Between(0, img.width()), rng.Between(0, img.height())),
                               r, r);
             }
             p.end();
             AddGrain(img, rng, 5);
             return img;
         }},
        {"photo-fruit",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng, QColor(235, 228, 210));
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 12; ++i) {
                 const double r = rng.Between(30, 90);
                 const QPointF c(rng.Between(60, img.width() - 60),
                                 rng.Between(60, img.height() - 60));
                 QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.3);
                 const QColor base = RandomColour(rng, 40, 230);
                 g.setColorAt(0, base.lighter(150));
                 g.setColorAt(1, base.darker(180));
                 p.setBrush(g);
                 p.drawEllipse(c, r, r * (0.8 + 0.4 * rng.Unit()));
             }
             p.end();
             AddGrain(img, rng, 4);
             return img;
         }},
        {"text-page",
         [](SplitMix64& rng) {
             QImage img(600, 800, QImage::Format_RGB32);
             img.fill(QColor(252, 252, 248));
             QPainter p(&img);
             p.setPen(Qt::black);
             p.setFont(QFont("DejaVu Sans", 11));
             for (int y = 50; y < 760; y += 18)
                 p.drawText(50, y, Sentence(rng, 9));
             return img;
         }},
        {"text-coloured",
         [](SplitMix64& rng) {
             QImage img(640, 480, QImage::Format_RGB32);
             img.fill(Qt::white);
             QPainter p(&img);
             for (int y = 40; y < 460; y += 26) {
                 p.setPen(RandomColour(rng, 0, 200));
                 p.setFont(QFont("DejaVu Sans", rng.Between(10, 18)));
                 p.drawText(30, y, Sentence(rng, 7));
             }
             return img;
         }},
        {"screenshot-window",
         [](SplitMix64& rng) {
             QImage img(800, 600, QImage::Format_RGB32);
             img.fill(QColor(236, 236, 236));
             QPainter p(&img);
             p.fillRect(0, 0, 800, 30, QColor(60, 90, 150));
             p.fillRect(0, 30, 180, 570, QColor(245, 245, 245));
             p.setPen(Qt::black);
             for (int i = 0; i < 16; ++i)
                 p.drawText(16, 60 + i * 28, Sentence(rng, 2));
             for (int i = 0; i < 6; ++i) {
                 p.fillRect(200 + i * 95, 44, 85, 26, RandomColour(rng, 120, 230));
                 p.drawText(210 + i * 95, 62, Sentence(rng, 1));
             }
             for (int y = 100; y < 580; y += 20)
                 p.drawText(200, y, Sentence(rng, 10));
             return img;
         }},
        {"screenshot-table",
         [](SplitMix64& rng) {
             QImage img(700, 500, QImage::Format_RGB32);
             img.fill(Qt::white);
             QPainter p(&img);
             p.setPen(QColor(200, 200, 200));
             for (int r = 0; r < 20; ++r)
                 for (int c = 0; c < 7; ++c) {
                     const QRect cell(10 + c * 98, 10 + r * 24, 98, 24);
                     if (rng.Unit() < 0.2)
                         p.fillRect(cell, RandomColour(rng, 150, 255));
                     p.drawRect(cell);
                     p.drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignVCenter,
                                QString::number(rng.Between(0, 99999)));
                 }
             return img;
         }},
        {"chart-colour-grid",
         [](SplitMix64& rng) {
             QImage img(640, 440, QImage::Format_RGB32);
             img.fill(QColor(40, 40, 40));
             QPainter p(&img);
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 6; ++c)
                     p.fillRect(20 + c * 103, 20 + r * 103, 90, 90, RandomColour(rng));
             return img;
         }},
        {"chart-pie",
         [](SplitMix64& rng) {
             QImage img(560, 480, QImage::Format_RGB32);
             img.fill(Qt::white);
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             int start = 0;
             while (start < 5760) {
                 const int span = std::min(5760 - start, rng.Between(300, 1800));
                 p.setBrush(RandomColour(rng, 40, 230));
                 p.setPen(Qt::white);
                 p.drawPie(QRect(60, 40, 400, 400), start, span);
                 start += span;
             }
             return img;
         }},
        {"chart-bars",
         [](SplitMix64& rng) {
             QImage img(640, 420, QImage::Format_RGB32);
             img.fill(Qt::white);
             QPainter p(&img);
             p.setPen(Qt::black);
             p.drawLine(40, 380, 620, 380);
             p.drawLine(40, 20, 40, 380);
             for (int i = 0; i < 12; ++i) {
                 const int h = rng.Between(30, 340);
                 p.fillRect(55 + i * 46, 380 - h, 34, h, RandomColour(rng, 30, 220));
             }
             return img;
         }},
        {"chart-hue-wheel",
         [](SplitMix64& rng) {
             QImage img(500, 500, QImage::Format_RGB32);
             img.fill(Qt::white);
             const double sat = 0.5 + 0.5 * rng.Unit();
             for (int y = 0; y < 500; ++y)
                 for (int x = 0; x < 500; ++x) {
                     const double dx = x - 250, dy = y - 250, r = std::hypot(dx, dy);
                     if (r > 220)
                         continue;
                     const double hue = (std::atan2(dy, dx) + 3.14159265) / 6.2831853;
                     img.setPixel(x, y,
                                  QColor::fromHsvF(float(hue), float(sat * r / 220), 0.95f).rgb());
                 }
             return img;
         }},
        {"drawing-lines",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             for (int i = 0; i < 30; ++i) {
                 p.setPen(QPen(RandomColour(rng, 0, 200), rng.Between(1, 5)));
                 QPainterPath path(
                     QPointF(rng.Between(0, img.width()), rng.Between(0, img.height())));
                 path.cubicTo(rng.Between(0, img.width()), rng.Between(0, img.height()),
                              rng.Between(0, img.width()), rng.Between(0, img.height()),
                              rng.Between(0, img.width()), rng.Between(0, img.height()));
                 p.drawPath(path);
             }
             return img;
         }},
        {"drawing-shapes",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             for (int i = 0; i < 25; ++i) {
                 p.setBrush(RandomColour(rng));
                 p.setPen(QPen(Qt::black, 2));
                 const QRect r(rng.Between(0, img.width() - 40), rng.Between(0, img.height() - 40),
                               rng.Between(20, 160), rng.Between(20, 160));
                 if (rng.Unit() < 0.5)
                     p.drawEllipse(r);
                 else
                     p.drawRect(r);
             }
             return img;
         }},
        {"drawing-big-disc",
         [](SplitMix64& rng) {
             QImage img(520, 520, QImage::Format_RGB32);
             img.fill(Qt::white);
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setPen(Qt::NoPen);
             p.setBrush(RandomColour(rng, 30, 220));
             p.drawEllipse(QPointF(260, 260), 230, 230);
             p.setBrush(RandomColour(rng, 30, 220));
             p.drawEllipse(QPointF(220 + rng.Between(0, 80), 260), 90, 90);
             return img;
         }},
        {"drawing-target",
         [](SplitMix64& rng) {
             QImage img(520, 520, QImage::Format_RGB32);
             img.fill(Qt::white);
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setPen(Qt::NoPen);
             for (int r = 240; r > 0; r -= 24) {
                 p.setBrush(RandomColour(rng, 30, 230));
                 p.drawEllipse(QPointF(260, 260), r, r);
             }
             return img;
         }},
        {"pattern-polka",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             QPainter p(&img);
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setPen(Qt::NoPen);
             const int step = rng.Between(18, 40);
             const QColor a = RandomColour(rng), b = RandomColour(rng);
             for (int y = step / 2; y < img.height(); y += step)
                 for (int x = step / 2; x < img.width(); x += step) {
                     p.setBrush(rng.Unit() < 0.5 ? a : b);
                     p.drawEllipse(QPointF(x, y), step / 3.0, step / 3.0);
                 }
             return img;
         }},
        {"pattern-checker",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             const QColor a = RandomColour(rng), b = RandomColour(rng);
             const int step = rng.Between(10, 60);
             for (int y = 0; y < img.height(); ++y)
                 for (int x = 0; x < img.width(); ++x)
                     img.setPixel(x, y, ((x / step + y / step) % 2 ? a : b).rgb());
             return img;
         }},
        {"pattern-voronoi-map",
         [](SplitMix64& rng) {
             QImage img = Canvas(rng);
             std::vector<std::pair<QPoint, QColor>> seeds;
             for (int i = 0; i < 40; ++i)
                 seeds.push_back({QPoint(rng.Between(0, img.width()), rng.Between(0, img.height())),
                                  RandomColour(rng, 80, 240)});
             for (int y = 0; y < img.height(); ++y)
                 for (int x = 0; x < img.width(); ++x) {
                     int best = 0;
                     long bestD = -1;
                     for (int i = 0; i < int(seeds.size()); ++i) {
                         const long dx = x - seeds[i].first.x(), dy = y - seeds[i].first.y();
                         if (bestD < 0 || dx * dx + dy * dy < bestD) {
                             bestD = dx * dx + dy * dy;
                             best = i;
                         }
                     }
                     img.setPixel(x, y, seeds[best].second.rgb());
                 }
             return img;
         }},
        {"dot-disc-one-colour",
         [](SplitMix64& rng) {
             const QColor base = RandomColour(rng, 60, 200);
             return DotDisc(rng, [base](SplitMix64& r, double, double) {
                 const int d = r.Between(-12, 12);
                 return QColor(std::clamp(base.red() + d, 0, 255),
                               std::clamp(base.green() + d, 0, 255),
                               std::clamp(base.blue() + d, 0, 255));
             });
         }},
        {"dot-disc-random-colours",
         [](SplitMix64& rng) {
             std::vector<QColor> palette;
             for (int i = 0; i < 6; ++i)
                 palette.push_back(RandomColour(rng, 50, 220));
             return DotDisc(rng, [palette](SplitMix64& r, double, double) {
                 return palette[std::size_t(r.Between(0, 5))];
             });
         }},
        {"dot-disc-gradient",
         [](SplitMix64& rng) {
             const QColor a = RandomColour(rng, 50, 220), b = RandomColour(rng, 50, 220);
             return DotDisc(rng, [a, b](SplitMix64&, double x, double) {
                 const double t = (x + 1) / 2;
                 return QColor(int(a.red() * (1 - t) + b.red() * t),
                               int(a.green() * (1 - t) + b.green() * t),
                               int(a.blue() * (1 - t) + b.blue() * t));
             });
         }},
    };
    return drawers;
}

} // namespace

const std::vector<std::string>& NonPlateKinds()
{
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (const auto& [name, draw] : Drawers())
            k.push_back(name);
        return k;
    }();
    return kinds;
}

QImage DrawNonPlate(const std::string& kind, std::uint64_t seed)
{
    SplitMix64 rng(seed);
    const auto it = Drawers().find(kind);
    if (it == Drawers().end())
        return {};
    return it->second(rng).convertToFormat(QImage::Format_RGB32);
}

} // namespace vantrel::figurebench
