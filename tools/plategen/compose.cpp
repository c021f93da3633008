#include "tools/plategen/compose.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace vantrel::plategen {

QImage Compose(const std::vector<Panel>& panels)
{
    constexpr int kGap = 16;
    constexpr int kCaptionHeight = 34;
    int width = kGap;
    int height = 0;
    for (const Panel& p : panels) {
        width += p.picture.width() + kGap;
        height = std::max(height, p.picture.height());
    }
    QImage out(width, kGap + height + kCaptionHeight, QImage::Format_RGB32);
    out.fill(Qt::white);

    QPainter painter(&out);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    int x = kGap;
    for (const Panel& p : panels) {
        painter.drawImage(x, kGap, p.picture);
        const QRect caption(x, kGap + height, p.picture.width(), kCaptionHeight);
        painter.drawText(caption, Qt::AlignCenter, p.caption);
        x += p.picture.width() + kGap;
    }
    painter.end();
    return out;
}

} // namespace vantrel::plategen
