// What a reader waits for in the viewer, at 12 and 48 megapixels, each beside
// a memcpy of the frame in the same run: a level change, a page turn, a cold
// open and the decoder alone. Every step goes through the reading session the
// way the viewer drives it: a command, then Render into the kept frame image.
#include "photos.h"

#include "picture/asyncpicturesource.h"
#include "picture/readingsession.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace vantrel;

QSize SizeOf(int megapixels)
{
    return megapixels == 48 ? QSize(8000, 6000) : QSize(4000, 3000);
}

// Four JPEG pages of each size, written once: a page turn then lets one
// picture go and decodes another ahead, as in any longer folder.
const QStringList& Pages(int megapixels)
{
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, QStringList>> folders;
    auto& entry = folders[megapixels];
    if (!entry.first) {
        entry.first = std::make_unique<QTemporaryDir>();
        const QSize size = SizeOf(megapixels);
        entry.second =
            bench::WritePhotos(entry.first->path(), size.width(), size.height(), 4, "jpg");
    }
    return entry.second;
}

// The viewer's source: decodes on worker threads and ahead for the neighbours.
std::shared_ptr<pictures::AsyncPictureSource> MakeSource()
{
    return std::make_shared<pictures::AsyncPictureSource>();
}

// Runs the event loop until the session has its picture.
void WaitForPicture(pictures::ReadingSession& session)
{
    while (session.Loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs the event loop until the source has nothing more to decode.
void WaitUntilSettled(const pictures::AsyncPictureSource& source)
{
    while (!source.Settled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct OpenSession {
    explicit OpenSession(int megapixels, int mode = frame::kDirectReading) : source(MakeSource())
    {
        session.SetPictureSource(source);
        session.SetMode(mode);
        session.Open(Pages(megapixels).first());
        WaitForPicture(session);
        session.Render(shown, pictures::kScreenDpi, pictures::kScreenDpi);
        WaitUntilSettled(*source);
    }
    std::shared_ptr<pictures::AsyncPictureSource> source;
    pictures::ReadingSession session;
    QImage shown; // the viewer's frame image, kept between frames
};

void SetPixelsProcessed(benchmark::State& state, int megapixels)
{
    const QSize size = SizeOf(megapixels);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * size.width() * size.height() * 4);
}

void BM_Memcpy(benchmark::State& state)
{
    const QSize size = SizeOf(int(state.range(0)));
    std::vector<std::uint32_t> src(std::size_t(size.width()) * size.height(), 0x00123456u);
    std::vector<std::uint32_t> dst(src.size(), 1u);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state, int(state.range(0)));
}
BENCHMARK(BM_Memcpy)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level button: the new level, then the frame drawn again from the picture.
// Arguments: megapixels, reading mode, flip.
void BM_LevelChange(benchmark::State& state)
{
    const int megapixels = int(state.range(0));
    OpenSession open(megapixels, int(state.range(1)));
    if (state.range(2) != 0)
        open.session.Flip();
    int level = 0;
    for (auto _ : state) {
        level = level % 4 + 1;
        open.session.SetLevel(level);
        if (!open.session.Render(open.shown, pictures::kScreenDpi, pictures::kScreenDpi)) {
            state.SkipWithError("the frame could not be drawn");
            break;
        }
        benchmark::DoNotOptimize(open.shown.constBits());
        benchmark::ClobberMemory();
        open.session.Pending().Clear();
    }
    SetPixelsProcessed(state, megapixels);
}
BENCHMARK(BM_LevelChange)
    ->ArgsProduct({{12, 48}, {frame::kDirectReading}, {0, 1}})
    ->Args({12, frame::kSpecialFormat, 0})
    ->Args({48, frame::kSpecialFormat, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "Next" to a picture decoded ahead while the reader looked at this one: the
// neighbours are decoded between turns, outside the time measured. Second
// argument 0: reading at level 0 all along, so the frames show the pictures'
// own pixels; 1: a level was chosen once, so the viewer's frame image has
// memory of its own and each new picture is copied into it.
void BM_PageTurn(benchmark::State& state)
{
    const int megapixels = int(state.range(0));
    OpenSession open(megapixels);
    if (state.range(1) != 0) {
        open.session.SetLevel(2);
        open.session.Render(open.shown, pictures::kScreenDpi, pictures::kScreenDpi);
    }
    for (auto _ : state) {
        state.PauseTiming();
        WaitUntilSettled(*open.source);
        state.ResumeTiming();
        open.session.Next();
        WaitForPicture(open.session);
        if (!open.session.Render(open.shown, pictures::kScreenDpi, pictures::kScreenDpi)) {
            state.SkipWithError("the frame could not be drawn");
            break;
        }
        benchmark::DoNotOptimize(open.shown.constBits());
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state, megapixels);
}
// A fixed count: every turn waits outside the time measured for a decode,
// and a turn that shares the picture costs so little that the library would
// ask for thousands of them.
BENCHMARK(BM_PageTurn)
    ->ArgsProduct({{12, 48}, {0, 1}})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening a picture nothing has decoded yet, up to its first frame; the
// second argument 1 loads on this thread instead, as the command-line tool.
void BM_ColdOpen(benchmark::State& state)
{
    const int megapixels = int(state.range(0));
    const QString path = Pages(megapixels).first();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<pictures::PictureSource> source;
        if (state.range(1) == 0)
            source = MakeSource();
        else
            source = std::make_shared<pictures::DirectPictureSource>();
        auto session = std::make_unique<pictures::ReadingSession>();
        session->SetPictureSource(source);
        session->SetMode(frame::kDirectReading);
        QImage shown;
        state.ResumeTiming();
        session->Open(path);
        WaitForPicture(*session);
        if (!session->Render(shown, pictures::kScreenDpi, pictures::kScreenDpi)) {
            state.SkipWithError("the frame could not be drawn");
            break;
        }
        benchmark::DoNotOptimize(shown.constBits());
        state.PauseTiming();
        // The neighbours decoded meanwhile are not part of the open.
        session.reset();
        source.reset();
        state.ResumeTiming();
    }
    SetPixelsProcessed(state, megapixels);
}
BENCHMARK(BM_ColdOpen)
    ->ArgsProduct({{12, 48}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Qt's decoder alone on the same file: the floor of any open.
void BM_Decoder(benchmark::State& state)
{
    const int megapixels = int(state.range(0));
    const QString path = Pages(megapixels).first();
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError("the decoder failed");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    SetPixelsProcessed(state, megapixels);
}
BENCHMARK(BM_Decoder)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
