#include "frame/stages.h"

#include "colour/direct.h"
#include "special/recolour.h"
#include "special/specialreading.h"
#include "vision/assist.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>

namespace vantrel::frame {
namespace {

void StampAt(ImageView image, ConstImageView stamp, int left, int top, std::uint32_t topByte)
{
    // Clip the stamp rectangle to the picture, so no pixel lands outside its row.
    const int c0 = std::max(0, -left);
    const int c1 = std::min(stamp.width, image.width - left);
    const int r0 = std::max(0, -top);
    const int r1 = std::min(stamp.height, image.height - top);
    for (int r = r0; r < r1; ++r) {
        const std::uint32_t* src = stamp.pixels + std::size_t(r) * std::size_t(stamp.width);
        // Indices only: a row pointer moved left of column 0 could point before the buffer.
        const std::size_t row = std::size_t(top + r) * std::size_t(image.width);
        for (int c = c0; c < c1; ++c) {
            if (src[c] != kStampTransparent)
                image.pixels[row + std::size_t(left + c)] = src[c] | topByte;
        }
    }
}

} // namespace

void Flip(ImageView image, std::uint32_t top)
{
    std::uint32_t* p = image.pixels;
    const std::size_t n = image.count();
    for (std::size_t i = 0, j = n - 1; i < n / 2; ++i, --j) {
        const std::uint32_t a = p[i];
        p[i] = p[j] | top;
        p[j] = a | top;
    }
    if (n % 2 == 1)
        p[n / 2] |= top;
}

void SetTop(ImageView image, std::uint32_t top)
{
    std::uint32_t* p = image.pixels;
    const std::size_t n = image.count();
    for (std::size_t i = 0; i < n; ++i)
        p[i] |= top;
}

void Stamp(ImageView image, ConstImageView stamp, std::uint32_t topByte)
{
    if (image.count() == 0 || stamp.count() == 0)
        return;
    // Products before the division, truncating toward zero, in 64 bits so that
    // very wide pictures cannot overflow.
    const auto w = static_cast<long long>(image.width);
    const auto h = static_cast<long long>(image.height);
    const int top = static_cast<int>(3 * h / 4 - kStampHeight / 2);
    StampAt(image, stamp, static_cast<int>(w / 4 - kStampWidth / 2), top, topByte);
    StampAt(image, stamp, static_cast<int>(3 * w / 4 - kStampWidth / 2), top, topByte);
}

void RunStages(ImageView image, FrameState& state, special::SpecialReading& special,
               ConstImageView stamp, MessageSink& sink, std::uint32_t top)
{
    if (state.mode == kNumbering && state.numberArmed) {
        // Disarm before any message, so one arming writes exactly one record.
        state.numberArmed = false;
        if (special.AppendFingerprint(image, sink))
            sink.Message(kNumberingDone);
    }
    if (state.mode == kMapExtraction)
        special.Capture(image);

    const auto count = static_cast<std::uint32_t>(image.count());
    switch (state.mode) {
    case kDirectReading:
        if (state.figureMask && state.level > 0)
            special::RecolourMask(state.level, image.pixels, image.count(), state.figureMask);
        else if (state.assist && state.level > 0)
            vision::ApplyAssist(*state.assist, image);
        else
            colour::OperColor(state.level, image.pixels, count);
        break;
    case kSpecialFormat:
    case kReserved2:
    case kReserved3:
        special.OperColor2(state.level, image, sink);
        // Where the map has nothing for this page, the figure found on it
        // stands in.
        if (state.figureMask && state.level > 0 && !special.MapLoaded())
            special::RecolourMask(state.level, image.pixels, image.count(), state.figureMask);
        break;
    default:
        break;
    }

    if (state.flip)
        Flip(image, top);
    else if (top != 0)
        SetTop(image, top);

    if (state.mode >= kSpecialFormat && state.mode <= kReserved3)
        Stamp(image, stamp, top);
}

namespace {

// Frames of many megapixels are made by two threads, each over one half: the
// enhancement is arithmetic enough that a second core halves its time.
constexpr std::uint32_t kTwoThreadPixels = std::uint32_t(1) << 22;

void ReadInto(int level, const std::uint32_t* in, std::uint32_t* out, std::uint32_t count,
              std::uint32_t top, bool turn = false)
{
    if (count < kTwoThreadPixels || in == out || std::thread::hardware_concurrency() < 2)
        return colour::OperColorInto(level, in, out, count, top, turn);
    // Halves on whole cache lines; turned, each half comes from the other
    // end of the picture.
    const std::uint32_t half = (count / 2) & ~std::uint32_t(15);
    auto second = [=] {
        colour::OperColorInto(level, turn ? in : in + half, out + half, count - half, top, turn);
    };
    std::thread helper;
    try {
        helper = std::thread(second);
    } catch (const std::system_error&) {
        second(); // no thread to be had: this one does both halves
    }
    colour::OperColorInto(level, turn ? in + (count - half) : in, out, half, top, turn);
    if (helper.joinable())
        helper.join();
}

} // namespace

void BuildFrame(ConstImageView in, ImageView out, FrameState& state,
                special::SpecialReading& special, ConstImageView stamp, MessageSink& sink,
                std::uint32_t top)
{
    const auto count = static_cast<std::uint32_t>(out.count());
    if (count == 0 || in.count() != out.count())
        return;
    if (IsDirectPath(state)) {
        ReadInto(0, in.pixels, out.pixels, count, top);
        return;
    }
    if (state.mode == kDirectReading && !state.assist && !state.figureMask) {
        // No hook, no stamp: the enhancement, the turn and the top byte are
        // one pass from the picture to the frame.
        ReadInto(state.level, in.pixels, out.pixels, count, top, state.flip);
        return;
    }
    ReadInto(0, in.pixels, out.pixels, count, 0);
    RunStages(out, state, special, stamp, sink, top);
}

} // namespace vantrel::frame
