#include "tools/plategen/figures.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vantrel::plategen {

QPainterPath DigitPath(char digit)
{
    QPainterPath p;
    switch (digit) {
    case '0':
        p.addEllipse(QPointF(50, 80), 42, 76);
        break;
    case '1':
        p.moveTo(22, 30);
        p.lineTo(56, 4);
        p.lineTo(56, 156);
        break;
    case '2':
        p.moveTo(12, 42);
        p.cubicTo(12, -8, 90, -8, 88, 44);
        p.cubicTo(86, 86, 14, 112, 12, 156);
        p.lineTo(92, 156);
        break;
    case '3':
        p.moveTo(12, 24);
        p.cubicTo(40, -8, 92, 2, 86, 42);
        p.cubicTo(82, 70, 60, 76, 42, 76);
        p.moveTo(42, 76);
        p.cubicTo(94, 76, 100, 128, 80, 146);
        p.cubicTo(60, 166, 22, 162, 10, 138);
        break;
    case '4':
        p.moveTo(70, 156);
        p.lineTo(70, 4);
        p.lineTo(6, 108);
        p.lineTo(96, 108);
        break;
    case '5':
        p.moveTo(88, 4);
        p.lineTo(22, 4);
        p.lineTo(16, 72);
        p.cubicTo(50, 50, 94, 66, 92, 108);
        p.cubicTo(90, 160, 32, 168, 10, 138);
        break;
    case '6':
        p.moveTo(82, 14);
        p.cubicTo(44, -10, 10, 34, 10, 98);
        p.cubicTo(10, 170, 90, 168, 90, 112);
        p.cubicTo(90, 62, 22, 62, 12, 104);
        break;
    case '7':
        p.moveTo(8, 4);
        p.lineTo(92, 4);
        p.lineTo(40, 156);
        break;
    case '8':
        p.addEllipse(QPointF(50, 40), 34, 36);
        p.addEllipse(QPointF(50, 116), 42, 40);
        break;
    case '9':
        p.moveTo(18, 146);
        p.cubicTo(56, 170, 90, 126, 90, 62);
        p.cubicTo(90, -10, 10, -8, 10, 48);
        p.cubicTo(10, 98, 78, 98, 88, 56);
        break;
    default:
        break;
    }
    return p;
}

std::vector<QPainterPath> NumberPaths(std::string_view text, QPointF centre, double height)
{
    const double scale = height / kDigitUnitsHigh;
    const double advance = 118.0; // a digit's width and the gap to the next
    const double total = advance * double(text.size()) - (advance - 100.0);
    std::vector<QPainterPath> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        QTransform t;
        t.translate(centre.x() - total * scale / 2 + double(i) * advance * scale,
                    centre.y() - height / 2);
        t.scale(scale, scale);
        out.push_back(t.map(DigitPath(text[i])));
    }
    return out;
}

QPainterPath WindingPath(SplitMix64& rng, QPointF centre, double radius)
{
    // Start and end well inside the rim, so the line visibly begins and ends.
    const double reach = radius * 0.82;
    const int bends = rng.Between(3, 4);
    QPainterPath p;
    QPointF from(centre.x() - reach, centre.y() + (rng.Unit() - 0.5) * radius * 0.6);
    p.moveTo(from);
    for (int i = 1; i <= bends; ++i) {
        const double x = centre.x() - reach + 2 * reach * i / bends;
        // Alternate above and below the middle so the line winds.
        const double side = (i % 2 ? -1.0 : 1.0) * (0.25 + 0.3 * rng.Unit());
        const double limit =
            std::sqrt(std::max(0.0, reach * reach - (x - centre.x()) * (x - centre.x())));
        QPointF to(x, centre.y() + side * std::max(limit, radius * 0.3));
        if (i == bends)
            to.setY(centre.y() + (rng.Unit() - 0.5) * radius * 0.6);
        const double dx = (to.x() - from.x()) / 2;
        p.cubicTo(from.x() + dx, from.y() - side * radius * 0.35, to.x() - dx,
                  to.y() + side * radius * 0.1, to.x(), to.y());
        from = to;
    }
    return p;
}

} // namespace vantrel::plategen
