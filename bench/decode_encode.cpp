// The floor of the batch benchmark: each picture decoded and encoded again,
// one after another, with nothing in between: no recolouring, no frame, no
// workers. Usage: bench_decode_encode png|ppm|qtpng OUTDIR PICTURE...
// (qtpng: PNG through Qt's own writer, as `read` wrote it before.)
#include "cli/pngwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: bench_decode_encode png|ppm|qtpng OUTDIR PICTURE...\n");
        return 2;
    }
    const QString mode = args[1];
    const QDir out(args[2]);
    QDir().mkpath(out.path());
    for (qsizetype i = 3; i < args.size(); ++i) {
        QImageReader reader(args[i]);
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        const QString suffix =
            mode == QLatin1String("ppm") ? QStringLiteral("ppm") : QStringLiteral("png");
        QSaveFile file(out.filePath(QFileInfo(args[i]).completeBaseName() + u'.' + suffix));
        bool ok = !image.isNull() && file.open(QIODevice::WriteOnly);
        if (ok && mode == QLatin1String("png"))
            ok = vantrel::cli::WritePng(image, file).isEmpty();
        else if (ok)
            ok = QImageWriter(&file, suffix.toLatin1()).write(image);
        if (!ok || !file.commit()) {
            std::fprintf(stderr, "bench_decode_encode: %s failed\n", qPrintable(args[i]));
            return 1;
        }
    }
    return 0;
}
