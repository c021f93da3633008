#include "special/recolour.h"

#include "colour/levels.h"
#include "core/image.h"
#include "special/mapfile.h"

namespace vantrel::special {
namespace {

// Unlisted pixels only lose their top byte; this loop vectorises.
void ClearTopBytes(std::uint32_t* __restrict pixels, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        pixels[i] &= 0x00FFFFFFu;
}

} // namespace

void WalkMap(int level, std::uint32_t* pixels, std::size_t count, const std::uint32_t* map,
             std::size_t entries, MessageSink& sink)
{
    if (pixels == nullptr)
        return;
    if (map == nullptr)
        entries = 0;
    std::uint32_t flag = entries > 0 ? map[0] : 0;
    std::size_t cursor = 0;
    std::size_t j = 0;
    // Instead of comparing every pixel with the entry at the cursor, jump to
    // the pixel the entry names: the same matches, in the same order.
    while (j < count && cursor < entries) {
        const std::uint32_t e = map[cursor];
        std::size_t at;
        if (e == kCodeRed || e == kCodeBlue)
            at = j;
        else if (e >= j && e < count)
            at = e;
        else
            break; // an index the walk has passed, or beyond the picture, never matches
        ClearTopBytes(pixels, j, at);
        if (e == kCodeRed || e == kCodeBlue)
            flag = e;
        ++cursor;

        const std::uint32_t p = pixels[at];
        std::uint32_t r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
        if (flag == kCodeRed)
            colour::ApplyLevelFactors(level, r, g, b);
        else if (flag == kCodeBlue)
            colour::ApplyLevelFactors(level, b, g, r);
        else
            sink.Message(kFlagError);
        pixels[at] = Rgb(r, g, b);
        j = at + 1;
    }
    ClearTopBytes(pixels, j, count);
}

} // namespace vantrel::special
