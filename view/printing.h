#pragma once

#include "core/messages.h"
#include "frame/stages.h"
#include "special/specialreading.h"
#include "view/picture.h"

#include <QString>

class QPrinter;

namespace vantrel::view {

/// Largest frame printed, in bytes of 32-bit pixels; previews keep a copy.
inline constexpr qint64 kMaxPrintBytes = qint64(256) << 20;

/// The resolution to print `picture` at: the printer's, halved (down to 72
/// dpi) while the frame would be larger than kMaxPrintBytes.
int PrintResolution(const Picture& picture, int printerDpi);

/// Runs the frame pipeline at the printer's resolution and prints the frame
/// at the top-left corner of the first page. `frameSize`, when given,
/// receives the size of the frame in printer pixels before it is drawn.
/// Returns false, with a reason, when nothing could be printed.
bool PrintFrame(QPrinter& printer, const Picture& picture, frame::FrameState& state,
                special::SpecialReading& special, MessageSink& sink, QString* error = nullptr,
                QSize* frameSize = nullptr);

} // namespace vantrel::view
