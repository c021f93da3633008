// A driver for measuring the viewer's peak memory under /usr/bin/time -v: it
// opens pictures through the reading session and the picture source the way
// the viewer does, draws each frame into one kept image, steps through the
// folder, and waits for the decoding ahead after every step.
//
//   bench_page_memory write FOLDER MEGAPIXELS COUNT   writes the pictures (12, 48; 0: 1 pixel)
//   bench_page_memory none                            starts, opens nothing
//   bench_page_memory view FOLDER STEPS               opens the first, steps on
#include "photos.h"

#include "picture/asyncpicturesource.h"
#include "picture/readingsession.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

using namespace vantrel;

// The viewer's source: decodes on worker threads and ahead for the neighbours.
std::shared_ptr<pictures::AsyncPictureSource> MakeSource()
{
    return std::make_shared<pictures::AsyncPictureSource>();
}

// Runs the event loop until the source has nothing more to decode.
void WaitUntilSettled(const pictures::AsyncPictureSource& source)
{
    while (!source.Settled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Draw(pictures::ReadingSession& session, QImage& shown)
{
    while (session.Loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    session.Render(shown, pictures::kScreenDpi, pictures::kScreenDpi);
}

int View(const QString& folder, int steps)
{
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("page*")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no pictures in %s\n", qPrintable(folder));
        return 1;
    }
    auto source = MakeSource();
    pictures::ReadingSession session;
    session.SetPictureSource(source);
    session.SetMode(frame::kDirectReading);
    QImage shown;
    session.Open(QDir(folder).filePath(names.first()));
    Draw(session, shown);
    WaitUntilSettled(*source);
    for (int i = 0; i < steps; ++i) {
        session.Next();
        Draw(session, shown);
        // A level change on every page, as a reader would press one.
        session.SetLevel(2);
        session.Render(shown, pictures::kScreenDpi, pictures::kScreenDpi);
        WaitUntilSettled(*source);
    }
    std::printf("shown %d x %d, %lld pictures in the folder\n", shown.width(), shown.height(),
                static_cast<long long>(names.size()));
    return shown.isNull() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("write")) {
        const int megapixels = args[3].toInt();
        const QSize size = megapixels == 48   ? QSize(8000, 6000)
                           : megapixels == 12 ? QSize(4000, 3000)
                                              : QSize(1, 1);
        QDir().mkpath(args[2]);
        bench::WritePhotos(args[2], size.width(), size.height(), args[4].toInt(), "jpg");
        return 0;
    }
    if (args.size() == 2 && args[1] == QLatin1String("none")) {
        pictures::ReadingSession session;
        session.SetPictureSource(MakeSource());
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("view"))
        return View(args[2], args[3].toInt());
    std::fprintf(stderr, "usage: bench_page_memory write FOLDER MEGAPIXELS COUNT | none | "
                         "view FOLDER STEPS\n");
    return 2;
}
