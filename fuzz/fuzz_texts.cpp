// Letter texts: the key, a line break, then the text. Deciphering any text
// and enciphering any plain text must not fail, and what is enciphered
// deciphers back.
#include "special/texts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace vantrel::special;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string_view key =
        cut == std::string_view::npos ? std::string_view() : input.substr(0, cut);
    const std::string_view text = cut == std::string_view::npos ? input : input.substr(cut + 1);

    static_cast<void>(DecodeLetterText(text));
    const std::string plain = DecipherText(text, key);
    if (plain.size() > 16)
        __builtin_trap();
    if (const auto letters = EncipherText(text, key)) {
        if (letters->size() != 32 || DecipherText(*letters, key) != text)
            __builtin_trap();
    }
    static_cast<void>(WebPageAddress(int(size % 4), key));
    return 0;
}
