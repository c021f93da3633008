// vantrel-photogen: writes photograph-like JPEGs for the batch benchmark.
// Usage: vantrel-photogen FOLDER COUNT [WIDTH HEIGHT]
#include "photo.h"

#include <QDir>
#include <QGuiApplication>

#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: vantrel-photogen FOLDER COUNT [WIDTH HEIGHT]\n");
        return 2;
    }
    const int count = args[2].toInt();
    const int width = args.size() == 5 ? args[3].toInt() : 4000;
    const int height = args.size() == 5 ? args[4].toInt() : 3000;
    if (count < 1 || count > 1000 || width < 16 || height < 16 || width > 20000 || height > 20000) {
        std::fprintf(stderr, "vantrel-photogen: count 1-1000, sides 16-20000\n");
        return 2;
    }
    const QDir folder(args[1]);
    if (!QDir().mkpath(folder.path()))
        return 1;
    // One photograph per core at a time.
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, QThread::idealThreadCount()); ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < count && !failed; i = next++) {
                const QImage photo = vantrel::bench::PhotoLike(width, height, unsigned(1000 + i));
                const QString path = folder.filePath(
                    QStringLiteral("photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
                if (!photo.save(path, "JPEG", 90)) {
                    std::fprintf(stderr, "vantrel-photogen: cannot write %s\n", qPrintable(path));
                    failed = true;
                }
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    if (failed)
        return 1;
    return 0;
}
