// PNG writing of a 12-megapixel photograph, as `vantrel-cli read` writes it:
// Qt's writer at its default (the baseline), our writer's automatic choice,
// and our writer at each zlib level, all in the same run; each the best of
// a few runs, as the machine may be shared.
#include "cli/pngwriter.h"
#include "colour/direct.h"
#include "photo.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Outcome {
    double seconds = 1e30;
    qint64 bytes = 0;
};

Outcome Best(int runs, const std::function<qint64()>& write)
{
    Outcome best;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        best.bytes = write();
        best.seconds = std::min(best.seconds, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

qint64 QtDefault(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? buffer.size() : -1;
}

qint64 Ours(const QImage& image, int level)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return vantrel::cli::WritePng(image, buffer, {level}).isEmpty() ? buffer.size() : -1;
}

void Report(const char* what, const Outcome& o, const Outcome& base)
{
    std::printf("  %-28s %7.3f s %9.3f MB   %5.2fx faster  size %+6.2f %%\n", what, o.seconds,
                double(o.bytes) / 1e6, base.seconds / o.seconds,
                100.0 * double(o.bytes - base.bytes) / double(base.bytes));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QImage photo = vantrel::bench::PhotoLike(4000, 3000, 1000);
    QImage level2 = photo.copy();
    vantrel::colour::OperColor(2, reinterpret_cast<std::uint32_t*>(level2.bits()),
                               std::uint32_t(level2.width()) * std::uint32_t(level2.height()));

    for (const auto& [name, image] :
         {std::pair<const char*, const QImage*>{"as loaded (level 0)", &photo},
          std::pair<const char*, const QImage*>{"direct reading, level 2", &level2}}) {
        std::printf("12-megapixel photograph, %s; best of %d:\n", name, runs);
        const Outcome base = Best(runs, [&] { return QtDefault(*image); });
        Report("Qt's writer (default)", base, base);
        const auto choice = vantrel::cli::ChoosePngEncoding(*image, {}).encoding;
        Report(choice == vantrel::cli::PngEncoding::PaethRle    ? "ours, automatic (Paeth, RLE)"
               : choice == vantrel::cli::PngEncoding::UpDeflate ? "ours, automatic (Up, deflate)"
                                                                : "ours, automatic (level 6)",
               Best(runs, [&] { return Ours(*image, -1); }), base);
        for (int level : {1, 6, 9}) {
            char label[40];
            std::snprintf(label, sizeof label, "ours, --png-level %d", level);
            Report(label, Best(runs, [&] { return Ours(*image, level); }), base);
        }
    }
    return 0;
}
