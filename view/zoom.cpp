#include "view/zoom.h"

#include <algorithm>

namespace vantrel::view {

void Zoom::SetFactor(double factor)
{
    m_mode = Mode::Factor;
    m_factor = std::clamp(factor, kMin, kMax);
}

void Zoom::ZoomIn(QSizeF picture, QSizeF area, double dpr)
{
    SetFactor(Scale(picture, area, dpr) * kStep);
}

void Zoom::ZoomOut(QSizeF picture, QSizeF area, double dpr)
{
    SetFactor(Scale(picture, area, dpr) / kStep);
}

double Zoom::Scale(QSizeF picture, QSizeF area, double dpr) const
{
    switch (m_mode) {
    case Mode::Device:
        return dpr > 0 ? 1.0 / dpr : 1.0;
    case Mode::Fit:
        // Only a picture larger than the view is made smaller; a small one
        // keeps its size.
        if (picture.width() <= 0 || picture.height() <= 0 || area.isEmpty())
            return 1.0;
        return std::min({1.0, area.width() / picture.width(), area.height() / picture.height()});
    case Mode::Factor:
        break;
    }
    return m_factor;
}

QRectF Zoom::Placement(QSizeF picture, QSizeF area, double dpr) const
{
    const double s = Scale(picture, area, dpr);
    const QSizeF shown(picture.width() * s, picture.height() * s);
    if (m_mode == Mode::Device)
        return {QPointF(0, 0), shown};
    const double x = std::max(0.0, (area.width() - shown.width()) / 2);
    const double y = std::max(0.0, (area.height() - shown.height()) / 2);
    return {QPointF(x, y), shown};
}

} // namespace vantrel::view
