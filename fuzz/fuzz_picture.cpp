// The picture loader on any bytes: the allow-list, the header size against a
// small budget, the decoders, and the picture drawn at its own size.
#include "picture/imageadapter.h"
#include "picture/picture.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

using namespace vantrel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about odd inputs would fill the log and slow each run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    pictures::PictureBudget budget(1'000'000, 0);
    const pictures::LoadResult loaded =
        pictures::LoadPictureDevice(buffer, QStringLiteral("fuzz"), budget);
    if (!loaded.picture)
        return 0;
    if (loaded.picture->HeldPixels() > budget.MaxPixels() || budget.HeldPixels() == 0)
        __builtin_trap();
    const QSize pixels = loaded.picture->PixelSize(96, 96);
    if (qint64(pixels.width()) * pixels.height() > 4 * budget.MaxPixels())
        __builtin_trap();
    Image frame(pixels.width(), pixels.height());
    loaded.picture->Render(frame.View());
    return 0;
}
