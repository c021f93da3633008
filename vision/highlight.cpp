#include "vision/highlight.h"

#include "vision/colourspace.h"
#include "vision/deltae.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

namespace vantrel::vision {
namespace {

// Pictures smaller than this are measured pixel by pixel on one thread: the
// colour table and threads would cost more than they save.
constexpr std::size_t kTableFromPixels = std::size_t(1) << 15;
constexpr std::size_t kColours = std::size_t(1) << 24;

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

// Code + 1 of each 24-bit colour once measured, 0 before. Zeroed by calloc, so
// only the pages of colours the picture uses are ever touched.
using ColourTable = std::unique_ptr<std::uint8_t[], FreeDeleter>;

std::uint8_t Measure(Lab picked, std::uint32_t rgb)
{
    return HighlightDistanceCode(DeltaE2000(picked, SrgbToLab(rgb)));
}

void MeasureRows(ConstImageView original, Lab picked, std::uint8_t* table, std::uint8_t* codes,
                 int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = original.row(y);
        std::uint8_t* out = codes + std::size_t(y) * std::size_t(original.width);
        for (int x = 0; x < original.width; ++x) {
            const std::uint32_t rgb = row[x] & 0xFFFFFFu;
            // Threads may measure the same colour at once; both store the same
            // value, and the relaxed atomic keeps that well defined.
            std::atomic_ref<std::uint8_t> slot(table[rgb]);
            std::uint8_t stored = slot.load(std::memory_order_relaxed);
            if (stored == 0) {
                stored = std::uint8_t(Measure(picked, rgb) + 1);
                slot.store(stored, std::memory_order_relaxed);
            }
            out[x] = std::uint8_t(stored - 1);
        }
    }
}

void MeasureEach(ConstImageView original, Lab picked, std::uint8_t* codes)
{
    std::uint32_t last = 0xFFFFFFFFu;
    std::uint8_t lastCode = 0;
    const std::size_t n = original.count();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t rgb = original.pixels[i] & 0xFFFFFFu;
        if (rgb != last) {
            last = rgb;
            lastCode = Measure(picked, rgb);
        }
        codes[i] = lastCode;
    }
}

int ThreadCount(int requested, int rows)
{
    int n = requested > 0 ? requested : int(std::thread::hardware_concurrency());
    return std::clamp(std::min(n, 8), 1, std::max(rows, 1));
}

// Branch-free so that the compiler vectorises the loops below: the fade of
// every pixel is computed and the code picks between the two. The luma sum
// fits 16 bits ((77 + 150 + 29) · 255 + 128 < 65536), keeping vector lanes narrow.
[[gnu::always_inline]] inline std::uint32_t HighlightPixel(std::uint32_t p, std::uint8_t code,
                                                           std::uint8_t threshold)
{
    const std::uint16_t sum = std::uint16_t(77u * ((p >> 16) & 0xFFu) + 150u * ((p >> 8) & 0xFFu) +
                                            29u * (p & 0xFFu) + 128u);
    const std::uint32_t grey = (std::uint32_t(sum >> 8) + 256u) >> 1;
    const std::uint32_t faded = (p & 0xFF000000u) | grey | grey << 8 | grey << 16;
    const std::uint32_t keep = 0u - std::uint32_t(code <= threshold);
    return (p & keep) | (faded & ~keep);
}

// One copy for AVX2 and one for any x86-64, chosen when the program loads.
__attribute__((target_clones("avx2", "default"))) void
HighlightForward(const std::uint32_t* frame, std::uint32_t* out, const std::uint8_t* codes,
                 std::size_t n, std::uint8_t threshold)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = HighlightPixel(frame[i], codes[i], threshold);
}

__attribute__((target_clones("avx2", "default"))) void
HighlightFlipped(const std::uint32_t* frame, std::uint32_t* out, const std::uint8_t* codes,
                 std::size_t n, std::uint8_t threshold)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = HighlightPixel(frame[i], codes[n - 1 - i], threshold);
}

} // namespace

std::uint8_t HighlightDistanceCode(float deltaE)
{
    // 4·ΔE is exact in floating point, so ⌈4·ΔE⌉ ≤ k ⇔ ΔE ≤ k / 4 for whole k.
    const float units = std::ceil(deltaE * float(kHighlightUnitsPerDeltaE));
    if (!(units < float(kHighlightFarCode))) // also NaN
        return kHighlightFarCode;
    return units > 0.0f ? std::uint8_t(units) : std::uint8_t(0);
}

int HighlightThreshold(float tolerance)
{
    if (!(tolerance >= kHighlightToleranceMin)) // also NaN
        tolerance = kHighlightToleranceMin;
    tolerance = std::min(tolerance, kHighlightToleranceMax);
    return int(std::floor(tolerance * float(kHighlightUnitsPerDeltaE)));
}

std::uint32_t HighlightFade(std::uint32_t pixel)
{
    // ITU-R BT.601 luma weights 0.299, 0.587, 0.114 in 1/256ths (77 + 150 + 29).
    const std::uint32_t luma =
        (77u * RedOf(pixel) + 150u * GreenOf(pixel) + 29u * BlueOf(pixel) + 128u) >> 8;
    const std::uint32_t grey = (luma + 256u) >> 1;
    return (pixel & 0xFF000000u) | grey * 0x010101u;
}

ColourHighlight::ColourHighlight(ConstImageView original, std::uint32_t picked, int threads)
    : m_picked(picked & 0xFFFFFFu)
{
    const std::size_t n = original.count();
    if (n == 0)
        return;
    m_codes.resize(n);
    m_width = original.width;
    m_height = original.height;
    const Lab pickedLab = SrgbToLab(m_picked);

    ColourTable table;
    if (n >= kTableFromPixels)
        table.reset(static_cast<std::uint8_t*>(std::calloc(kColours, 1)));
    if (!table) { // small picture, or no memory for the table
        MeasureEach(original, pickedLab, m_codes.data());
        return;
    }
    const int count = ThreadCount(threads, original.height);
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(count - 1));
    const auto rowsOf = [&](int k) { return int(std::int64_t(original.height) * k / count); };
    for (int k = 1; k < count; ++k) {
        try {
            workers.emplace_back(MeasureRows, original, pickedLab, table.get(), m_codes.data(),
                                 rowsOf(k), rowsOf(k + 1));
        } catch (const std::system_error&) { // no thread to be had: do its rows here
            MeasureRows(original, pickedLab, table.get(), m_codes.data(), rowsOf(k), rowsOf(k + 1));
        }
    }
    MeasureRows(original, pickedLab, table.get(), m_codes.data(), 0, rowsOf(1));
    for (std::thread& w : workers)
        w.join();
}

bool ColourHighlight::Keeps(std::size_t index, float tolerance) const
{
    return index < m_codes.size() && int(m_codes[index]) <= HighlightThreshold(tolerance);
}

bool ColourHighlight::Apply(ConstImageView frame, ImageView out, float tolerance,
                            bool flipped) const
{
    if (Empty() || frame.width != m_width || frame.height != m_height || out.width != m_width ||
        out.height != m_height)
        return false;
    const auto threshold = std::uint8_t(HighlightThreshold(tolerance));
    if (flipped)
        HighlightFlipped(frame.pixels, out.pixels, m_codes.data(), m_codes.size(), threshold);
    else
        HighlightForward(frame.pixels, out.pixels, m_codes.data(), m_codes.size(), threshold);
    return true;
}

} // namespace vantrel::vision
