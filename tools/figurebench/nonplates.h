#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::figurebench {

/// Pictures that are not plates, of many kinds: photographs (imitated),
/// drawings, screenshots, text pages, charts, and discs that are not plates.
const std::vector<std::string>& NonPlateKinds();

/// One picture of `kind`, drawn from `seed`; Format_RGB32.
QImage DrawNonPlate(const std::string& kind, std::uint64_t seed);

} // namespace vantrel::figurebench
