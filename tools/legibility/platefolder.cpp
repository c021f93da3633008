#include "tools/legibility/platefolder.h"

#include "picture/picture.h"
#include "vision/testplate.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace vantrel::legibility {
namespace {

std::string KindOf(const QString& stem)
{
    for (vision::PlateKind k : vision::kPlateKinds) {
        const QString prefix = QString::fromUtf8(vision::PlateKindName(k)) + QLatin1Char('_');
        if (stem.startsWith(prefix))
            return vision::PlateKindName(k);
    }
    return "real";
}

} // namespace

std::vector<Plate> ReadPlateFolder(const std::string& folderName,
                                   std::vector<std::string>& problems)
{
    const QDir folder(QString::fromStdString(folderName));
    const QStringList files = folder.entryList(
        {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.PNG", "*.JPG", "*.JPEG"}, QDir::Files, QDir::Name);
    std::vector<Plate> plates;
    for (const QString& file : files) {
        const QString stem = QFileInfo(file).completeBaseName();
        const QString maskPath = folder.filePath(QStringLiteral("masks/%1_mask.png").arg(stem));
        const QString segPath = folder.filePath(QStringLiteral("masks/%1_seg.png").arg(stem));
        if (!QFileInfo::exists(maskPath) || !QFileInfo::exists(segPath))
            continue;
        const std::string where = folder.filePath(file).toStdString();
        pictures::LoadResult loaded = pictures::LoadPictureFile(folder.filePath(file));
        if (!loaded.picture) {
            problems.push_back(loaded.error.toStdString());
            continue;
        }
        const QSize size = loaded.picture->PixelSize(pictures::kScreenDpi, pictures::kScreenDpi);
        const QImage mask = QImage(maskPath).convertToFormat(QImage::Format_Grayscale8);
        const QImage seg = QImage(segPath).convertToFormat(QImage::Format_Grayscale16);
        if (mask.size() != size || seg.size() != size) {
            problems.push_back(where + ": the masks differ in size from the picture");
            continue;
        }
        Plate p;
        p.name = file.toStdString();
        p.kind = KindOf(stem);
        p.width = size.width();
        p.height = size.height();
        const std::size_t n = std::size_t(p.width) * std::size_t(p.height);
        p.pixels.resize(n);
        loaded.picture->Render({p.pixels.data(), p.width, p.height});
        p.mask.resize(n);
        p.labels.resize(n);
        for (int y = 0; y < p.height; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(p.width);
            std::memcpy(p.mask.data() + row, mask.constScanLine(y), std::size_t(p.width));
            std::memcpy(p.labels.data() + row, seg.constScanLine(y),
                        std::size_t(p.width) * sizeof(std::uint16_t));
        }
        plates.push_back(std::move(p));
    }
    return plates;
}

} // namespace vantrel::legibility
