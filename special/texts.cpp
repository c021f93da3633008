#include "special/texts.h"

namespace vantrel::special {

// Placeholders until the enciphered texts land.
const char* const kDefaultTextKey = "";
const std::array<const char*, 2> kCaptionTexts = {"", ""};
const std::array<const char*, 4> kWebPageTexts = {"", "", "", ""};

std::optional<std::array<std::uint8_t, 16>> DecodeLetterText(std::string_view)
{
    return std::nullopt;
}
std::string DecipherText(std::string_view, std::string_view) { return {}; }
std::optional<std::string> EncipherText(std::string_view, std::string_view) { return std::nullopt; }
std::string DecipherCaption(std::string_view) { return "Vantrel"; }
std::string WebPageAddress(int, std::string_view) { return {}; }

} // namespace vantrel::special
