#include "tools/plategen/plate.h"

#include "colour/hls.h"
#include "special/mapfile.h"
#include "tools/plategen/figures.h"
#include "tools/plategen/prng.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vantrel::plategen {
namespace {

struct Dot {
    int x, y, r;
    int part; // -1 field, else the figure part
};

// The pixels of a dot: a slightly full disc, so small dots look round.
bool InDisc(int dx, int dy, int r)
{
    return dx * dx + dy * dy <= r * r + r;
}

// One dot of a shade from `shades`, varied a little in brightness and hue.
QRgb Vary(SplitMix64& rng, const std::vector<QRgb>& shades)
{
    const QRgb base = shades[std::size_t(rng.Between(0, int(shades.size()) - 1))];
    const int shift = rng.Between(-6, 6);
    auto channel = [&](int v) { return std::clamp(v + shift + rng.Between(-3, 3), 0, 255); };
    return qRgb(channel(qRed(base)), channel(qGreen(base)), channel(qBlue(base)));
}

// Places non-overlapping dots in the plate's circle, large ones first, then
// ever smaller ones into the gaps, as printed plates are laid out.
std::vector<Dot> PlaceDots(SplitMix64& rng, int size, std::vector<int>& owner)
{
    struct Pass {
        int rMin, rMax, attempts;
    };
    constexpr Pass kPasses[] = {
        {8, 10, 2000}, {6, 8, 4000}, {4, 6, 8000}, {3, 4, 12000}, {2, 3, 14000}};
    const double centre = size / 2.0;
    const double radius = size * 0.465;
    std::vector<Dot> dots;
    for (const Pass& pass : kPasses) {
        for (int a = 0; a < pass.attempts; ++a) {
            const int r = rng.Between(pass.rMin, pass.rMax);
            const int x = rng.Between(0, size - 1);
            const int y = rng.Between(0, size - 1);
            if (std::hypot(x - centre, y - centre) + r > radius)
                continue;
            // Keep a gap of paper around every dot.
            const int g = r + 2;
            bool free = true;
            for (int dy = -g; dy <= g && free; ++dy)
                for (int dx = -g; dx <= g; ++dx)
                    if (InDisc(dx, dy, g) && owner[std::size_t((y + dy) * size + x + dx)] >= 0) {
                        free = false;
                        break;
                    }
            if (!free)
                continue;
            const int id = int(dots.size());
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (InDisc(dx, dy, r))
                        owner[std::size_t((y + dy) * size + x + dx)] = id;
            dots.push_back({x, y, r, -1});
        }
    }
    return dots;
}

// Paints each figure part's pen trace into a label image (part k as red value
// k + 1), aliased, so every pixel belongs to at most one part.
QImage FigureMask(const PlateDesign& design)
{
    QImage mask(design.size, design.size, QImage::Format_RGB32);
    mask.fill(qRgb(0, 0, 0));
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t k = 0; k < design.parts.size(); ++k) {
        const FigurePart& part = design.parts[k];
        painter.setPen(QPen(QColor(qRgb(int(k) + 1, 0, 0)), part.width, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(part.path);
    }
    painter.end();
    return mask;
}

int Lightness(QRgb c)
{
    return colour::RGBtoHLS(c & 0xFFFFFFu).lum;
}

} // namespace

Palette RedOnGreen()
{
    return {{qRgb(150, 162, 88), qRgb(170, 176, 100), qRgb(132, 148, 84), qRgb(184, 178, 112),
             qRgb(142, 158, 104), qRgb(160, 152, 96)},
            {qRgb(212, 138, 88), qRgb(198, 118, 82), qRgb(224, 154, 102), qRgb(188, 130, 96),
             qRgb(206, 146, 110)},
            {}};
}

Palette BlueOnViolet()
{
    return {{qRgb(152, 112, 178), qRgb(166, 122, 186), qRgb(140, 104, 168), qRgb(172, 134, 190),
             qRgb(150, 120, 170)},
            {},
            {qRgb(108, 128, 188), qRgb(96, 118, 176), qRgb(124, 140, 198), qRgb(112, 136, 180)}};
}

Palette BothOnGrey()
{
    return {{qRgb(160, 160, 128), qRgb(150, 140, 150), qRgb(170, 165, 138), qRgb(140, 150, 118),
             qRgb(164, 146, 160), qRgb(152, 156, 140)},
            RedOnGreen().redFigure,
            BlueOnViolet().blueFigure};
}

PlatePictures DrawPlate(const PlateDesign& design)
{
    const int size = design.size;
    SplitMix64 rng(design.seed);
    std::vector<int> owner(std::size_t(size) * std::size_t(size), -1);
    std::vector<Dot> dots = PlaceDots(rng, size, owner);

    const QImage mask = FigureMask(design);
    for (Dot& d : dots)
        d.part = qRed(mask.pixel(d.x, d.y)) - 1;

    std::vector<QRgb> shade(dots.size());
    std::vector<QRgb> mark(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const Dot& d = dots[i];
        if (d.part < 0) {
            shade[i] = Vary(rng, design.palette.field);
            mark[i] = shade[i];
        } else if (design.parts[std::size_t(d.part)].type == MarkType::Red) {
            shade[i] = Vary(rng, design.palette.redFigure);
            mark[i] = kMarkRed;
        } else {
            shade[i] = Vary(rng, design.palette.blueFigure);
            mark[i] = kMarkBlue;
        }
    }

    PlatePictures out;
    out.plate = QImage(size, size, QImage::Format_RGB32);
    out.marked = QImage(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* plateRow = reinterpret_cast<QRgb*>(out.plate.scanLine(y));
        auto* markedRow = reinterpret_cast<QRgb*>(out.marked.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int id = owner[std::size_t(y * size + x)];
            const QRgb p = id < 0 ? design.paper : shade[std::size_t(id)];
            const QRgb m = id < 0 ? design.paper : mark[std::size_t(id)];
            plateRow[x] = 0xFF000000u | p;
            markedRow[x] = 0xFF000000u | m;
            out.redPixels += (m & 0xFFFFFFu) == kMarkRed;
            out.bluePixels += (m & 0xFFFFFFu) == kMarkBlue;
        }
    }
    return out;
}

std::vector<PlateDesign> BookDesigns(std::uint64_t seed)
{
    struct Entry {
        const char* figure; // digits, or "path"
        const char* types;  // one letter per digit (r/b), or for the path
        Palette (*palette)();
    };
    const Entry kEntries[] = {
        {"12", "rr", RedOnGreen},    {"8", "b", BlueOnViolet}, {"path", "r", RedOnGreen},
        {"29", "rb", BothOnGrey},    {"5", "b", BlueOnViolet}, {"74", "rr", RedOnGreen},
        {"path", "b", BlueOnViolet}, {"45", "br", BothOnGrey},
    };
    std::vector<PlateDesign> designs;
    int index = 0;
    for (const Entry& e : kEntries) {
        PlateDesign d;
        ++index;
        d.name = QStringLiteral("plate%1").arg(index, 2, 10, QLatin1Char('0')).toStdString();
        d.seed = PlateSeed(seed, index);
        // A tint of its own under every plate's dots: no two plates can share
        // a fingerprint even where all samples fall between dots.
        d.paper = qRgb(252, 250, 246 - index);
        d.palette = e.palette();
        const QPointF centre(d.size / 2.0, d.size / 2.0);
        const std::string figure = e.figure;
        if (figure == "path") {
            SplitMix64 rng(d.seed ^ 0x5A5A5A5A5A5A5A5Aull);
            d.figure = e.types[0] == 'r' ? "a winding line, red-type" : "a winding line, blue-type";
            d.parts.push_back({WindingPath(rng, centre, d.size * 0.465), 30.0,
                               e.types[0] == 'r' ? MarkType::Red : MarkType::Blue});
        } else {
            d.figure = "the number " + figure;
            const auto paths = NumberPaths(figure, centre, d.size * 0.44);
            for (std::size_t i = 0; i < paths.size(); ++i)
                d.parts.push_back(
                    {paths[i], 34.0, e.types[i] == 'r' ? MarkType::Red : MarkType::Blue});
            d.figure += figure.size() > 1 && e.types[0] != e.types[1] ? ", red- and blue-type"
                        : e.types[0] == 'r'                           ? ", red-type"
                                                                      : ", blue-type";
        }
        designs.push_back(std::move(d));
    }
    return designs;
}

std::vector<QRgb> Fingerprint(const QImage& image, int basePoint)
{
    std::vector<QRgb> out;
    const long long count = (long long)image.width() * image.height();
    for (int i = 0; i < 16; ++i) {
        const long long index = (long long)basePoint + 10LL * i;
        if (index >= count)
            return {};
        out.push_back(image.pixel(int(index % image.width()), int(index / image.width())) &
                      0xFFFFFFu);
    }
    return out;
}

std::string CheckPlate(const PlatePictures& pictures, int basePoint)
{
    const QImage& plate = pictures.plate;
    const QImage& marked = pictures.marked;
    if (plate.size() != marked.size())
        return "the marked copy differs in size from the plate";
    if (Fingerprint(plate, basePoint).empty())
        return "the sample positions of the base point lie outside the plate";
    if (pictures.redPixels + pictures.bluePixels == 0)
        return "the figure has no dot";
    // Maps are read into 80,000 entries; stay far below.
    if (pictures.redPixels + pictures.bluePixels > 60000)
        return "the figure has too many pixels for one map";
    for (int y = 0; y < plate.height(); ++y) {
        for (int x = 0; x < plate.width(); ++x) {
            const QRgb p = plate.pixel(x, y) & 0xFFFFFFu;
            const QRgb m = marked.pixel(x, y) & 0xFFFFFFu;
            auto where = [x, y] {
                return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            };
            if (p == kMarkRed || p == kMarkBlue)
                return "the plate holds a pure marking colour" + where();
            if (m != p && m != kMarkRed && m != kMarkBlue)
                return "the marked copy differs from the plate by more than marking" + where();
            // A mark the map would not list would leave a hole in the figure.
            if (m != p && !special::SelectedForMap(p, m))
                return std::string(m == kMarkRed ? "a red" : "a blue") +
                       "-marked pixel has lightness " + std::to_string(Lightness(p)) + where();
        }
    }
    return {};
}

} // namespace vantrel::plategen
