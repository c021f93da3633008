#include "cli/outputfile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace vantrel::cli {

QByteArray OutputFormat(const QString& path, const WriteSettings& settings)
{
    QByteArray format = settings.format.isEmpty() ? QFileInfo(path).suffix().toLower().toLatin1()
                                                  : settings.format.toLower();
    if (format == "jpeg")
        format = "jpg";
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return {};
    return format;
}

QString FormatProblem(const QString& path, const WriteSettings& settings)
{
    if (!OutputFormat(path, settings).isEmpty())
        return {};
    const QString named =
        settings.format.isEmpty() ? QFileInfo(path).suffix() : QString::fromLatin1(settings.format);
    return QStringLiteral("%1: unknown output format \"%2\" (try .png, .bmp or .ppm)")
        .arg(path, named.toLower());
}

QString WriteImage(const QImage& image, const QString& path, const WriteSettings& settings)
{
    const QByteArray format = OutputFormat(path, settings);
    if (format.isEmpty())
        return FormatProblem(path, settings);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    QString failure;
    if (format == "png") {
        failure = WritePng(image, file, settings.png);
    } else {
        QImageWriter writer(&file, format);
        if (!writer.write(image))
            failure = writer.errorString();
    }
    if (!failure.isEmpty()) {
        file.cancelWriting();
        return QStringLiteral("%1: cannot write: %2").arg(path, failure);
    }
    if (!file.commit())
        return QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    return {};
}

} // namespace vantrel::cli
