#include "app/resources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vantrel::app {
namespace {

QPixmap Render(const QString& resource, QSize size, qreal ratio)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QString IconResource(int id)
{
    switch (id) {
    // 135 is the same picture as 128.
    case kIconProgram:
    case kIconChecker:
        return QStringLiteral(":/vantrel/icon128.svg");
    case kIconEyes:
        return QStringLiteral(":/vantrel/icon140.svg");
    case kIconEye:
        return QStringLiteral(":/vantrel/icon141.svg");
    default:
        return {};
    }
}

} // namespace

QIcon ProgramIcon(int id)
{
    const QString resource = IconResource(id);
    if (resource.isEmpty())
        return {};
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(Render(resource, {side, side}, 1.0));
    return icon;
}

QPixmap SplashPicture(qreal devicePixelRatio)
{
    return Render(QStringLiteral(":/vantrel/splash.svg"), {500, 300}, devicePixelRatio);
}

} // namespace vantrel::app
