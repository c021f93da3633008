#pragma once

#include <QImage>
#include <QString>

namespace vantrel::cli {

/// Writes `image` in the format that the extension of `path` names, through a
/// temporary file renamed into place, so a failure leaves no output behind.
/// Returns an empty string on success, else the reason.
QString WriteImage(const QImage& image, const QString& path);

} // namespace vantrel::cli
