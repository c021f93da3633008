#include "cli/outputfile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace vantrel::cli {

QString WriteImage(const QImage& image, const QString& path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return QStringLiteral("%1: unknown output format \"%2\" (try .png, .bmp or .ppm)")
            .arg(path, QString::fromLatin1(format));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        return QStringLiteral("%1: cannot write: %2").arg(path, writer.errorString());
    }
    if (!file.commit())
        return QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    return {};
}

} // namespace vantrel::cli
