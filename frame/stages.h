#pragma once

#include "core/image.h"
#include "core/messages.h"

namespace vantrel::special {
class SpecialReading;
}
namespace vantrel::vision {
class AssistTable;
}

namespace vantrel::frame {

/// Reading modes.
enum Mode : int {
    kDirectReading = 0,
    kSpecialFormat = 1,
    kReserved2 = 2,
    kReserved3 = 3,
    kNumbering = 4,
    kMapExtraction = 5,
};

/// Stamp geometry: a 114 × 39 picture laid twice over special-format frames.
inline constexpr int kStampWidth = 114;
inline constexpr int kStampHeight = 39;
/// A stamp pixel of exactly this value leaves the picture visible.
inline constexpr std::uint32_t kStampTransparent = 0x00FFFFFFu;

/// The part of the reading state a frame reads; `numberArmed` is cleared by
/// the first mode-4 frame that goes through the pixel buffer. With `assist`
/// set, reading mode 0 at levels 1-4 applies that assist recolouring instead
/// of direct reading (the table is built for the level; it is not owned).
struct FrameState {
    int mode = kSpecialFormat;
    int level = 0;
    bool flip = false;
    bool numberArmed = false;
    const vision::AssistTable* assist = nullptr;
    /// With a figure mask (one value per pixel: special::kMaskRed on the found
    /// figure, kMaskBlue on a second one), levels 1-4 recolour the figure as a
    /// map would: in mode 0 instead of direct or assist reading, in modes 1-3
    /// where the map walk had nothing to apply. Not owned.
    const std::uint8_t* figureMask = nullptr;
};

/// Shown after a fingerprint was appended.
inline constexpr const char* kNumberingDone = "提取本图片特征完成，请进入下一张";

/// True when the frame is the picture as loaded, so nothing below needs to run.
constexpr bool IsDirectPath(const FrameState& s)
{
    return s.level == 0 && !s.flip;
}

/// Top byte of the finished frame: 0 keeps the 0x00RRGGBB layout; display
/// surfaces that read the top byte as alpha want kOpaqueTop on every pixel.
inline constexpr std::uint32_t kOpaqueTop = 0xFF000000u;

/// Turns the picture by 180 degrees by reversing the buffer in place; `top`
/// is OR-ed into every pixel on the way.
void Flip(ImageView image, std::uint32_t top = 0);

/// ORs `top` into every pixel.
void SetTop(ImageView image, std::uint32_t top);

/// Lays the two stamps over the picture, centred near (W/4, 3H/4) and
/// (3W/4, 3H/4), clipped to the picture; transparent stamp pixels are skipped.
/// `top` is OR-ed into the stamp pixels written.
void Stamp(ImageView image, ConstImageView stamp, std::uint32_t top = 0);

/// Runs everything that follows rendering, in order: the numbering hook, the
/// capture hook, processing by reading mode, the flip and the stamps. `image`
/// holds the picture as rendered; messages go to `sink` in the order raised.
/// Every stage sees 0x00RRGGBB pixels; `top` is set in the finished frame
/// (folded into the flip, where there is one, to save a pass).
void RunStages(ImageView image, FrameState& state, special::SpecialReading& special,
               ConstImageView stamp, MessageSink& sink, std::uint32_t top = 0);

/// The finished frame in `out` from the picture's own pixels `in` (the same
/// size; any top byte; `in` may be `out`): what copying `in` with the top
/// byte cleared and then running RunStages (or nothing, on the direct path)
/// would give. The picture as loaded and direct reading take one pass over
/// the pixels, turn and top byte included; the other modes copy, then run
/// the stages.
void BuildFrame(ConstImageView in, ImageView out, FrameState& state,
                special::SpecialReading& special, ConstImageView stamp, MessageSink& sink,
                std::uint32_t top = 0);

} // namespace vantrel::frame
