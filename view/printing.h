#pragma once

#include "core/messages.h"
#include "frame/stages.h"
#include "special/specialreading.h"
#include "view/picture.h"

#include <QString>

class QPrinter;

namespace vantrel::view {

/// Runs the frame pipeline at the printer's resolution and prints the frame
/// at the top-left corner of the first page. Returns false, with a reason,
/// when nothing could be printed.
bool PrintFrame(QPrinter& printer, const Picture& picture, frame::FrameState& state,
                special::SpecialReading& special, MessageSink& sink, QString* error = nullptr);

} // namespace vantrel::view
