#include "view/infotext.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace vantrel::view {

QString DescribePlace(const pictures::ReadingSession& session, const Zoom& zoom, QSizeF size,
                      QSizeF area, double dpr)
{
    static constexpr const char* kLevels[] = {QT_TRANSLATE_NOOP("CImageViewerView", "原图"),
                                              QT_TRANSLATE_NOOP("CImageViewerView", "一级"),
                                              QT_TRANSLATE_NOOP("CImageViewerView", "二级"),
                                              QT_TRANSLATE_NOOP("CImageViewerView", "三级"),
                                              QT_TRANSLATE_NOOP("CImageViewerView", "四级")};
    QStringList parts;
    const QString path = session.PicturePath();
    if (!path.isEmpty())
        parts << QFileInfo(path).fileName();
    else if (session.CurrentPicture())
        parts << QCoreApplication::translate("CImageViewerView", "粘贴的图片");
    if (session.Current() >= 0)
        parts << QStringLiteral("%1/%2").arg(session.Current() + 1).arg(session.Files().size());
    if (!size.isEmpty()) {
        parts << QStringLiteral("%1×%2").arg(int(size.width())).arg(int(size.height()));
        const double scale = zoom.Scale(size, area, dpr) * dpr;
        const QString percent = QStringLiteral("%1%").arg(qRound(scale * 100));
        parts << (zoom.Fitting()
                      ? QCoreApplication::translate("CImageViewerView", "适应窗口 ") + percent
                      : percent);
    }
    parts << session.MethodName();
    if (session.AutoFigure() && session.Figure()) {
        const figure::FigureResult& f = *session.Figure();
        parts << (f.found ? QCoreApplication::translate("CImageViewerView", "找到图形（把握 %1%）")
                                .arg(qRound(f.confidence * 100))
                          : QCoreApplication::translate("CImageViewerView", "未找到图形"));
    }
    if (session.Colours().Active())
        parts << QCoreApplication::translate("CImageViewerView", "高亮 ΔE≤%1")
                     .arg(double(session.Colours().Tolerance()));
    const int level = session.Level();
    if (level >= 0 && level <= 4)
        parts << QCoreApplication::translate("CImageViewerView", kLevels[level]);
    return parts.join(QStringLiteral("  "));
}

} // namespace vantrel::view
