#pragma once

#include "picture/readingsession.h"
#include "view/zoom.h"

#include <QSizeF>
#include <QString>

namespace vantrel::view {

/// The status bar's line that says where the reader is: file name, position
/// in the folder, picture size, zoom, reading method, what the figure finder
/// found, the highlight's tolerance and the level. `size` is the picture's
/// size in pixels, `area` the view's in logical pixels.
QString DescribePlace(const pictures::ReadingSession& session, const Zoom& zoom, QSizeF size,
                      QSizeF area, double dpr);

} // namespace vantrel::view
