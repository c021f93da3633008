#include "special/des.h"

namespace vantrel::special {

// Placeholder until the cipher lands: refuses everything.
bool CDES::RunDes(std::uint8_t*, const std::uint8_t*, std::int32_t, const std::uint8_t*,
                  std::int32_t, std::uint8_t)
{
    return false;
}

} // namespace vantrel::special
