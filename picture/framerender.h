#pragma once

#include "frame/stages.h"
#include "picture/imageadapter.h"
#include "picture/picture.h"

#include <optional>

namespace vantrel::pictures {

/// The stamp picture, 114 × 39, from the program's resources (read once).
const Image& StampPicture();

/// Renders `picture` at the given resolution into a new frame buffer, or
/// nothing (with a reason in `error`) when the size is unusable.
std::optional<Image> RenderPicture(const Picture& picture, int dpiX, int dpiY,
                                   QString* error = nullptr);

/// One whole frame: render, then (unless it is the direct path) the frame
/// stages, in one pass from the picture's own pixels where they allow.
/// Printing draws through this.
std::optional<Image> RenderFrame(const Picture& picture, int dpiX, int dpiY,
                                 frame::FrameState& state, special::SpecialReading& special,
                                 MessageSink& sink, QString* error = nullptr);

/// The same frame, built in the memory of `image` (Format_RGB32, reused when
/// it already has the frame's size and shares it with nothing) so that
/// showing it needs no copy. Without such an image, the picture as loaded is
/// shown by sharing the picture's own pixels: no pass, no memory. False, with
/// a reason, when the picture cannot be drawn; `image` is then null.
bool RenderFrameInto(QImage& image, const Picture& picture, int dpiX, int dpiY,
                     frame::FrameState& state, special::SpecialReading& special, MessageSink& sink,
                     QString* error = nullptr);

/// The frame made in the memory of a decoded picture (`pixels`, Format_RGB32,
/// as TakePixels gives it), as RenderFrameInto would draw it at kScreenDpi,
/// with no second buffer: the command-line tool reads this way.
void MakeFrameInPlace(QImage& pixels, frame::FrameState& state, special::SpecialReading& special,
                      MessageSink& sink);

} // namespace vantrel::pictures
