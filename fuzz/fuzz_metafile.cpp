// The metafile front end: our structure checks, then (for a file they pass)
// the libraries, our check of their drawing and a rendering of it, under a
// small budget.
#include "picture/imageadapter.h"
#include "picture/metafile.h"
#include "picture/metafilecheck.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <span>

using namespace vantrel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about odd inputs would fill the log and slow each run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Lives for the whole run: the drawings need fonts.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    static_cast<void>(pictures::CheckEnhancedMetafile(bytes));
    static_cast<void>(pictures::CheckWindowsMetafile(bytes));

    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const pictures::MetafileKind kind = pictures::DetectMetafile(file.left(64));
    if (kind == pictures::MetafileKind::None)
        return 0;
    pictures::PictureBudget budget(250'000, 0);
    const pictures::LoadResult loaded = pictures::LoadMetafile(file, kind, "fuzz", budget);
    if (!loaded.picture)
        return 0;
    // Drawn small: the size is not what is tried here.
    Image frame(64, 48);
    loaded.picture->Render(frame.View());
    return 0;
}
