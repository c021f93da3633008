#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace vantrel::test {

/// Writes a small picture in the format its name's extension says (or
/// `format`), filled with `colour`, and returns its full path.
inline QString WritePicture(const QString& folder, const QString& name, QRgb colour = 0xFF336699,
                            int w = 8, int h = 6, const char* format = nullptr)
{
    QDir().mkpath(folder);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    image.save(path, format ? format : "PNG");
    return path;
}

inline QString WriteBytes(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace vantrel::test
