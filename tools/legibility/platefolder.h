#pragma once

#include "vision/legibility.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::legibility {

/// One plate read from a folder: the picture as the viewer shows it and its truth.
struct Plate {
    std::string name; // file name, e.g. "red_on_olive_3.jpg"
    std::string kind; // the generated kind its name starts with, else "real"
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB
    std::vector<std::uint8_t> mask;
    std::vector<std::uint16_t> labels;

    [[nodiscard]] vision::PlateTruth Truth() const
    {
        return {mask.data(), labels.data(), width, height};
    }
};

/// Every picture in `folder` (PNG, JPEG, BMP) that has masks/<stem>_mask.png
/// and masks/<stem>_seg.png beside it, in name order. Pictures without masks
/// are skipped; unreadable ones or masks of another size are reported in
/// `problems` and skipped.
std::vector<Plate> ReadPlateFolder(const std::string& folder, std::vector<std::string>& problems);

} // namespace vantrel::legibility
