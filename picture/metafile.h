#pragma once

#include "picture/picture.h"

#include <QByteArray>
#include <QString>

namespace vantrel::pictures {

enum class MetafileKind { None, Enhanced, Windows };

/// Recognises an enhanced or Windows metafile from its first bytes (at least
/// 44 are needed for an enhanced metafile's signature).
MetafileKind DetectMetafile(const QByteArray& head);

/// Largest metafile accepted, in bytes of file.
inline constexpr qint64 kMaxMetafileBytes = qint64(256) << 20;
/// Zero bytes after the file in the buffer the libraries get.
inline constexpr qsizetype kMetafilePadding = 4096;

/// Checks a metafile's structure (metafilecheck.h) and its size against
/// `budget`, converts it to SVG (libemf2svg, libwmf), checks the drawing
/// (svgcheck.h) and wraps it as a picture of the metafile's own physical
/// size, drawn over white. `path` only names it in messages.
LoadResult LoadMetafile(const QByteArray& bytes, MetafileKind kind, const QString& path,
                        PictureBudget& budget);
/// The same under a budget of its own.
LoadResult LoadMetafile(const QByteArray& bytes, MetafileKind kind, const QString& path);

} // namespace vantrel::pictures
