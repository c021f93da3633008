#include "view/printing.h"

#include "view/framerender.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

namespace vantrel::view {

bool PrintFrame(QPrinter& printer, const Picture& picture, frame::FrameState& state,
                special::SpecialReading& special, MessageSink& sink, QString* error)
{
    const int dpi = printer.resolution();
    auto frame = RenderFrame(picture, dpi, dpi, state, special, sink, error);
    if (!frame)
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QCoreApplication::translate("printing", "The printer could not be started");
        return false;
    }
    // The painter works in the printer's device pixels, so the frame lands 1:1.
    painter.drawImage(QPoint(0, 0), ToQImage(frame->View()));
    return painter.end();
}

} // namespace vantrel::view
