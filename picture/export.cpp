#include "picture/export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace vantrel::pictures {
namespace {

// The formats a frame can be saved in, by extension.
const char* FormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    if (suffix == QLatin1String("bmp"))
        return "bmp";
    if (suffix == QLatin1String("webp"))
        return "webp";
    return nullptr;
}

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

SaveResult SaveFrame(const QImage& frame, const QString& path, const QString& shownPicture)
{
    if (frame.isNull())
        return {false, QCoreApplication::translate("export", "没有可保存的画面")};
    const char* format = FormatOf(path);
    if (format == nullptr)
        return {false,
                QCoreApplication::translate("export", "只能保存为 PNG、JPEG、BMP 或 WebP 文件：%1")
                    .arg(path)};
    if (SameFile(path, shownPicture))
        return {false,
                QCoreApplication::translate("export", "不能覆盖正在显示的图片：%1").arg(path)};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {
            false,
            QCoreApplication::translate("export", "无法写入 %1：%2").arg(path, file.errorString())};
    QImageWriter writer(&file, format);
    QImage copy = frame;
    copy.setDevicePixelRatio(1.0);
    if (!writer.write(copy)) {
        file.cancelWriting();
        return {false, QCoreApplication::translate("export", "无法写入 %1：%2")
                           .arg(path, writer.errorString())};
    }
    if (!file.commit())
        return {
            false,
            QCoreApplication::translate("export", "无法写入 %1：%2").arg(path, file.errorString())};
    return {true, QCoreApplication::translate("export", "画面已保存到 %1").arg(path)};
}

} // namespace vantrel::pictures
