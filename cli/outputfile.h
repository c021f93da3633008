#pragma once

#include "cli/pngwriter.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vantrel::cli {

/// How pictures are written.
struct WriteSettings {
    /// The format (png, jpg, bmp, ppm, webp...); empty: the one the extension names.
    QByteArray format;
    PngSettings png;
};

/// The format `path` is written in under `settings`, lower case; empty when
/// neither names one that can be written.
QByteArray OutputFormat(const QString& path, const WriteSettings& settings);

/// Why `path` cannot be written under `settings` (no format named, or one
/// that cannot be written), empty when it can.
QString FormatProblem(const QString& path, const WriteSettings& settings);

/// Writes `image` to `path` through a temporary file renamed into place, so a
/// failure or an interruption leaves no output behind. Returns an empty
/// string on success, else the reason.
QString WriteImage(const QImage& image, const QString& path, const WriteSettings& settings = {});

} // namespace vantrel::cli
