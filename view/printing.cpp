#include "view/printing.h"

#include "view/framerender.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vantrel::view {

int PrintResolution(const Picture& picture, int printerDpi)
{
    int dpi = printerDpi;
    auto fits = [&](int d) {
        const QSize size = picture.PixelSize(d, d);
        return size.width() > 0 && size.height() > 0 &&
               qint64(size.width()) * size.height() * 4 <= kMaxPrintBytes;
    };
    while (!fits(dpi) && dpi > 72)
        dpi = std::max(72, dpi / 2);
    return dpi;
}

bool PrintFrame(QPrinter& printer, const Picture& picture, frame::FrameState& state,
                special::SpecialReading& special, MessageSink& sink, QString* error,
                QSize* frameSize)
{
    // A photo-printer resolution can make a large picture's frame bigger than
    // memory allows; the page then gets it at a lower resolution, same size.
    const int dpi = PrintResolution(picture, printer.resolution());
    if (dpi != printer.resolution())
        printer.setResolution(dpi);
    if (frameSize)
        *frameSize = picture.PixelSize(dpi, dpi);
    auto frame = RenderFrame(picture, dpi, dpi, state, special, sink, error);
    if (!frame)
        return false;
    const QImage image = ToQImage(frame->View());
    frame.reset();
    if (image.isNull()) {
        if (error)
            *error = QCoreApplication::translate("picture", "Not enough memory for the picture");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QCoreApplication::translate("printing", "The printer could not be started");
        return false;
    }
    // The painter works in the printer's device pixels, so the frame lands 1:1.
    painter.drawImage(QPoint(0, 0), image);
    return painter.end();
}

} // namespace vantrel::view
