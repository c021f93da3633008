#pragma once

#include <cstdint>
#include <string>

namespace vantrel::plategen {

struct KindsOptions {
    std::string folder;
    int count = 10;
    std::uint64_t seed = 11;
    int size = 480;
};

/// Draws `count` plates of every kind into the folder: <kind>_<i>.png, its JPEG
/// copy <kind>_<i>.jpg (quality 75), and masks/<kind>_<i>_mask.png (8-bit) and
/// masks/<kind>_<i>_seg.png (16-bit dot labels). Returns an empty string, or
/// what went wrong.
std::string WriteKinds(const KindsOptions& options);

} // namespace vantrel::plategen
