#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vantrel::pictures {

/// Checks the drawing a metafile library made before Qt Svg draws it. Text of
/// the metafile ends up in it, and Qt Svg would load any picture an `href`
/// names, from a file or embedded: so every reference must stay inside the
/// drawing ("#id") or be an embedded picture ("data:") of an allowed raster
/// format whose size is known from its header and at most `maxPixels`.
/// Returns why the drawing is refused (an English text in the "picture"
/// context), or nullptr.
const char* CheckDrawing(const QByteArray& svg, qint64 maxPixels);

} // namespace vantrel::pictures
