#pragma once

#include <QImage>
#include <QString>

namespace vantrel::pictures {

/// The outcome of saving a frame: whether it was written, and what to tell
/// the reader either way.
struct SaveResult {
    bool saved = false;
    QString message;
};

/// Writes `frame` to `path` in the format its extension names (PNG, JPEG,
/// BMP or WebP). Never writes over `shownPicture`, the picture being read,
/// and never leaves a partial file: the bytes go to a temporary file that
/// replaces `path` only once complete.
SaveResult SaveFrame(const QImage& frame, const QString& path, const QString& shownPicture);

} // namespace vantrel::pictures
