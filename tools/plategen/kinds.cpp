#include "tools/plategen/kinds.h"

#include "tools/plategen/prng.h"
#include "vision/testplate.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cstring>
#include <iostream>

namespace vantrel::plategen {
namespace {

std::string Write(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path.toStdString() + ": cannot write: " + file.errorString().toStdString();
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return path.toStdString() + ": cannot write: " + writer.errorString().toStdString();
    }
    if (!file.commit())
        return path.toStdString() + ": cannot write: " + file.errorString().toStdString();
    return {};
}

} // namespace

std::string WriteKinds(const KindsOptions& o)
{
    const QDir folder(QString::fromStdString(o.folder));
    if (!QDir().mkpath(folder.filePath(QStringLiteral("masks"))))
        return o.folder + ": cannot create the folder";
    int index = 0;
    for (vision::PlateKind kind : vision::kPlateKinds) {
        for (int i = 1; i <= o.count; ++i) {
            const vision::TestPlate plate =
                vision::DrawTestPlate(kind, PlateSeed(o.seed, ++index), o.size);
            const QString stem =
                QStringLiteral("%1_%2").arg(QString::fromUtf8(vision::PlateKindName(kind))).arg(i);
            QImage picture(plate.width, plate.height, QImage::Format_RGB32);
            QImage mask(plate.width, plate.height, QImage::Format_Grayscale8);
            QImage seg(plate.width, plate.height, QImage::Format_Grayscale16);
            for (int y = 0; y < plate.height; ++y) {
                const std::size_t row = std::size_t(y) * std::size_t(plate.width);
                auto* p = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
                for (int x = 0; x < plate.width; ++x)
                    p[x] = 0xFF000000u | plate.pixels[row + std::size_t(x)];
                std::memcpy(mask.scanLine(y), plate.mask.data() + row, std::size_t(plate.width));
                std::memcpy(seg.scanLine(y), plate.labels.data() + row,
                            std::size_t(plate.width) * sizeof(std::uint16_t));
            }
            for (const std::string& problem :
                 {Write(picture, folder.filePath(stem + ".png"), "png"),
                  Write(picture, folder.filePath(stem + ".jpg"), "jpg", 75),
                  Write(mask, folder.filePath(QStringLiteral("masks/%1_mask.png").arg(stem)),
                        "png"),
                  Write(seg, folder.filePath(QStringLiteral("masks/%1_seg.png").arg(stem)), "png")})
                if (!problem.empty())
                    return problem;
            std::cout << stem.toStdString() << ": " << plate.figure << '\n';
        }
    }
    return {};
}

} // namespace vantrel::plategen
