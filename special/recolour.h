#pragma once

#include "core/messages.h"

#include <cstddef>
#include <cstdint>

namespace vantrel::special {

inline constexpr const char* kFlagError = "色调标志位 flag 数值错误!（OperColor2()） ";

/// Walks the pixels and the map together in one pass with a single cursor.
/// The entry at the cursor matches when it is a flag code (1 or 2; it then
/// sets the flag and matches whatever pixel the walk has reached) or equals
/// the pixel index; the cursor moves only on a match. A matched pixel gets the
/// level factors, red boosted under flag 1, blue under flag 2; under any other
/// flag `sink` gets the flag message and the pixel keeps its colour. The flag
/// starts as the first entry. Every pixel comes out with a top byte of 0.
void WalkMap(int level, std::uint32_t* pixels, std::size_t count, const std::uint32_t* map,
             std::size_t entries, MessageSink& sink);

/// Mask values for RecolourMask: pixels recoloured red-type and blue-type.
inline constexpr std::uint8_t kMaskRed = 255;
inline constexpr std::uint8_t kMaskBlue = 64;

/// Recolours the pixels a mask marks as WalkMap recolours listed pixels:
/// kMaskRed red-type, kMaskBlue blue-type, with the level's factors; all
/// other pixels keep their colour. `mask` holds one value per pixel. Every
/// pixel comes out with a top byte of 0.
void RecolourMask(int level, std::uint32_t* pixels, std::size_t count, const std::uint8_t* mask);

} // namespace vantrel::special
