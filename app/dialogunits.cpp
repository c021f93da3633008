#include "app/dialogunits.h"

#include <QFontMetrics>

#include <algorithm>

namespace vantrel::app {

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    // Chinese glyphs are about twice as wide as Latin ones; the template was
    // laid out for a font whose average width leaves room for them.
    m_baseX = std::max(m_baseX, (metrics.horizontalAdvance(QChar(0x4E2D)) + 1) / 2);
    m_baseY = std::max(metrics.height(), 1);
}

int DialogUnits::X(int units) const
{
    return (units * m_baseX + 2) / 4;
}
int DialogUnits::Y(int units) const
{
    return (units * m_baseY + 4) / 8;
}
QRect DialogUnits::Rect(int x, int y, int width, int height) const
{
    return {X(x), Y(y), X(width), Y(height)};
}
QSize DialogUnits::Size(int width, int height) const
{
    return {X(width), Y(height)};
}

} // namespace vantrel::app
