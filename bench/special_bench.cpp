// One special-format frame of a 12-megapixel page whose map lists 80,000
// pixels, split into identification, map load and walk, for a page change and
// for a repaint of the same page, beside a memcpy of the buffer.
#include "core/messages.h"
#include "special/fingerprints.h"
#include "special/mapfile.h"
#include "special/recolour.h"
#include "special/specialreading.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vantrel;
using namespace vantrel::special;

constexpr int kWidth = 4000, kHeight = 3000;
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;
constexpr std::size_t kListed = 80000;
constexpr int kRecords = 60; // pages numbered in the book

class NullSink : public MessageSink {
  public:
    void Message(std::string_view) override { ++messages; }
    int messages = 0;
};

std::vector<std::uint32_t> MakePage(std::uint32_t seed)
{
    std::vector<std::uint32_t> page(kPixels);
    std::mt19937 rng(seed);
    for (auto& p : page)
        p = 0x00404040u | (rng() & 0x007F7F7Fu); // lightness well inside the map rules
    return page;
}

// A book of kRecords fingerprints with maps for pages 10 and 11, each listing
// 80,000 pixels in runs of red and blue, spread over the page and clear of the samples.
struct Book {
    std::filesystem::path folder;
    std::vector<std::uint32_t> pageA = MakePage(1), pageB = MakePage(2);

    Book()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        SpecialReading special;
        special.SetBookFolder(folder);
        NullSink sink;
        for (int r = 0; r < kRecords; ++r) {
            const auto other = r == 10 ? pageA : r == 11 ? pageB : MakePage(100 + std::uint32_t(r));
            special.AppendFingerprint({other.data(), kWidth, kHeight}, sink);
        }
        for (const auto* page : {&pageA, &pageB}) {
            std::vector<std::uint32_t> marked = *page;
            const std::size_t step = kPixels / kListed;
            for (std::size_t k = 0; k < kListed; ++k) {
                std::size_t i = k * step + 7;
                if (i >= 60000 && i <= 60300)
                    i += 400;
                marked[i] = (k / 50) % 2 ? kMarkBlue : kMarkRed;
            }
            special.SetMapCount(page == &pageA ? 10 : 11);
            special.SetCaptureSelector(1);
            special.Capture({page->data(), kWidth, kHeight});
            special.SetCaptureSelector(2);
            special.Capture({marked.data(), kWidth, kHeight});
            if (!special.ExtractStep3(kWidth, kHeight, sink))
                std::abort();
        }
    }
    ~Book() { std::filesystem::remove_all(folder); }
};

Book& TheBook()
{
    static Book book;
    return book;
}

void BM_Memcpy(benchmark::State& state)
{
    const auto& src = TheBook().pageA;
    std::vector<std::uint32_t> dst(kPixels);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kPixels * 4);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

void BM_Identify(benchmark::State& state)
{
    Book& book = TheBook();
    SpecialReading special;
    special.SetBookFolder(book.folder);
    NullSink sink;
    int page = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            page = special.IdentifyPage({book.pageA.data(), kWidth, kHeight}, sink));
    if (page != 10)
        state.SkipWithError("page not recognised");
}

// Identification when data.dat must be parsed again (a changed file).
void BM_IdentifyParsing(benchmark::State& state)
{
    Book& book = TheBook();
    int page = 0;
    for (auto _ : state) {
        FingerprintFile file;
        const FingerprintTable* table = file.Read(book.folder);
        page = MatchFingerprint(
            *table, *SampleFingerprint({book.pageA.data(), kWidth, kHeight}, kDefaultBasePoint));
        benchmark::DoNotOptimize(page);
    }
    if (page != 10)
        state.SkipWithError("page not recognised");
}

void BM_MapLoad(benchmark::State& state)
{
    Book& book = TheBook();
    NullSink sink;
    std::vector<std::uint32_t> map;
    for (auto _ : state) {
        if (!ReadMapFile(book.folder / "map11.dat", 10, kDefaultMapKey, kPixels + kTrailerMax, map,
                         sink))
            state.SkipWithError("map refused");
        benchmark::DoNotOptimize(map.data());
    }
    state.counters["entries"] = double(map.size());
}

void BM_Walk(benchmark::State& state)
{
    Book& book = TheBook();
    NullSink sink;
    std::vector<std::uint32_t> map;
    ReadMapFile(book.folder / "map11.dat", 10, kDefaultMapKey, kPixels + kTrailerMax, map, sink);
    std::vector<std::uint32_t> pixels = book.pageA;
    for (auto _ : state) {
        WalkMap(2, pixels.data(), pixels.size(), map.data(), map.size(), sink);
        benchmark::ClobberMemory();
    }
}

// A whole OperColor2 frame repainting the page it showed last.
void BM_FrameRepaint(benchmark::State& state)
{
    Book& book = TheBook();
    SpecialReading special;
    special.SetBookFolder(book.folder);
    NullSink sink;
    std::vector<std::uint32_t> pixels = book.pageA;
    special.OperColor2(2, {pixels.data(), kWidth, kHeight}, sink);
    for (auto _ : state) {
        special.OperColor2(2, {pixels.data(), kWidth, kHeight}, sink);
        benchmark::ClobberMemory();
    }
    if (special.PicNumber() != 10 || !special.MapLoaded() || sink.messages != 0)
        state.SkipWithError("page 10 not read");
}

// A whole OperColor2 frame on a page change: two pages shown in turn.
void BM_FramePageChange(benchmark::State& state)
{
    Book& book = TheBook();
    SpecialReading special;
    special.SetBookFolder(book.folder);
    NullSink sink;
    std::vector<std::uint32_t> a = book.pageA, b = book.pageB;
    bool first = true;
    for (auto _ : state) {
        auto& pixels = first ? a : b;
        special.OperColor2(2, {pixels.data(), kWidth, kHeight}, sink);
        benchmark::ClobberMemory();
        first = !first;
    }
    if (!special.MapLoaded() || sink.messages != 0)
        state.SkipWithError("pages not read");
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Identify)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdentifyParsing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePageChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
