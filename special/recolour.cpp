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

// One listed pixel: the level's factors with red boosted for red-type, blue
// for blue-type.
std::uint32_t RecolourPixel(int level, std::uint32_t p, bool blueType)
{
    std::uint32_t r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
    if (blueType)
        colour::ApplyLevelFactors(level, b, g, r);
    else
        colour::ApplyLevelFactors(level, r, g, b);
    return Rgb(r, g, b);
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
        if (flag == kCodeRed || flag == kCodeBlue) {
            pixels[at] = RecolourPixel(level, p, flag == kCodeBlue);
        } else {
            sink.Message(kFlagError);
            pixels[at] = p & 0x00FFFFFFu;
        }
        j = at + 1;
    }
    ClearTopBytes(pixels, j, count);
}

void RecolourMask(int level, std::uint32_t* pixels, std::size_t count, const std::uint8_t* mask)
{
    if (pixels == nullptr)
        return;
    if (mask == nullptr)
        return ClearTopBytes(pixels, 0, count);
    for (std::size_t i = 0; i < count; ++i) {
        if (mask[i] == kMaskRed || mask[i] == kMaskBlue)
            pixels[i] = RecolourPixel(level, pixels[i], mask[i] == kMaskBlue);
        else
            pixels[i] &= 0x00FFFFFFu;
    }
}

} // namespace vantrel::special
