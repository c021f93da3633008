#include "picture/colourtools.h"

#include "picture/imageadapter.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vantrel::pictures {

void ColourTools::Reset()
{
    m_highlight = {};
    m_drawn = {};
    m_armed = false;
}

Language ColourTools::ProgramLanguage()
{
    return QLocale().language() == QLocale::English ? Language::English : Language::Chinese;
}

ConstImageView ColourTools::Original(const Picture& picture)
{
    if (const ConstImageView own = picture.Pixels(); own.count() != 0)
        return own;
    const QSize size = picture.PixelSize(kScreenDpi, kScreenDpi);
    if (m_drawn.width != size.width() || m_drawn.height != size.height()) {
        if (size.isEmpty() || !FitsInMemory(size))
            return {};
        m_drawn = Image(size.width(), size.height());
        picture.Render(m_drawn.View());
    }
    return m_drawn.View();
}

std::optional<QPoint> ColourTools::OriginalPoint(const Picture& picture, QPointF framePoint,
                                                 bool flipped)
{
    const QSize size = picture.PixelSize(kScreenDpi, kScreenDpi);
    if (size.isEmpty())
        return std::nullopt;
    const double fx = std::floor(framePoint.x());
    const double fy = std::floor(framePoint.y());
    if (!(fx >= 0 && fy >= 0 && fx < size.width() && fy < size.height()))
        return std::nullopt;
    QPoint p{static_cast<int>(fx), static_cast<int>(fy)};
    // A turned frame shows the picture's last pixel first.
    if (flipped)
        p = QPoint(size.width() - 1 - p.x(), size.height() - 1 - p.y());
    return p;
}

std::optional<PixelReport> ColourTools::Probe(const Picture& picture, QPointF framePoint,
                                              bool flipped)
{
    const auto at = OriginalPoint(picture, framePoint, flipped);
    if (!at)
        return std::nullopt;
    const ConstImageView original = Original(picture);
    if (original.count() == 0)
        return std::nullopt;
    PixelReport report;
    report.original = *at;
    report.rgb = original.row(at->y())[at->x()] & 0x00FFFFFFu;
    report.text = QString::fromStdString(vision::DescribePixel(report.rgb, ProgramLanguage()));
    return report;
}

bool ColourTools::Pick(const Picture& picture, QPointF framePoint, bool flipped)
{
    m_armed = false;
    const auto at = OriginalPoint(picture, framePoint, flipped);
    if (!at)
        return false;
    const ConstImageView original = Original(picture);
    if (original.count() == 0)
        return false;
    m_highlight = vision::ColourHighlight(original, original.row(at->y())[at->x()]);
    return true;
}

bool ColourTools::Clear()
{
    m_armed = false;
    if (m_highlight.Empty())
        return false;
    m_highlight = {};
    return true;
}

bool ColourTools::StepTolerance(int steps)
{
    const float next = std::clamp(m_tolerance + float(steps) * vision::kHighlightToleranceStep,
                                  vision::kHighlightToleranceMin, vision::kHighlightToleranceMax);
    if (next == m_tolerance)
        return false;
    m_tolerance = next;
    return true;
}

void ColourTools::Apply(ImageView frame, bool flipped) const
{
    if (Active())
        m_highlight.Apply(frame, frame, m_tolerance, flipped);
}

void ColourTools::Apply(QImage& frame, bool flipped) const
{
    if (Active() && !frame.isNull())
        Apply(ViewOf(frame), flipped);
}

} // namespace vantrel::pictures
