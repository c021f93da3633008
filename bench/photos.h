#pragma once

// Pictures like a scanned colour plate or photo, written once for the page
// benchmarks and the memory driver: smooth colour fields, coloured dots and a
// little grain, so that JPEG and PNG compress them as they compress scans.
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace vantrel::bench {

inline QImage MakePhoto(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    const int cell = 48;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A dot of one of two hues in every cell, over a slow gradient.
            const int cx = x % cell - cell / 2, cy = y % cell - cell / 2;
            const bool dot = cx * cx + cy * cy < (cell * cell) / 6;
            const bool figure = ((x / cell) * 7 + (y / cell) * 3 + int(seed)) % 5 < 2;
            const int grain = int(rng() & 15u) - 8;
            int r = 200 - (x * 60) / width, g = 190 - (y * 50) / height, b = 170;
            if (dot) {
                r = figure ? 210 : 120;
                g = figure ? 120 : 170;
                b = figure ? 90 : 80;
            }
            auto clamp = [](int v) { return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            row[x] =
                0xFF000000u | (clamp(r + grain) << 16) | (clamp(g + grain) << 8) | clamp(b + grain);
        }
    }
    return image;
}

/// Writes `count` different pictures of the given size into `folder` as
/// `page<N>.<format>` and returns their paths in folder order.
inline QStringList WritePhotos(const QString& folder, int width, int height, int count,
                               const char* format)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("page%1.%2").arg(i + 1).arg(format));
        MakePhoto(width, height, unsigned(i + 1)).save(path, format, 90);
        paths << path;
    }
    return paths;
}

} // namespace vantrel::bench
