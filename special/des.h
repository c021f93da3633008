#pragma once

#include <cstdint>

namespace vantrel::special {

/// The program's 64-bit block cipher: DES with three deviations (bits
/// numbered from the least significant bit of each byte, S-box outputs written
/// least significant bit first, no exchange of the halves after the last
/// round), in electronic-codebook mode. Keys of at most 8 bytes select single
/// mode; longer keys select two-key triple mode (E·D·E to encipher).
class CDES {
public:
    virtual ~CDES() = default;

    /// Enciphers (`direction` 0) or deciphers (any other value) `length`
    /// bytes, rounded up to a multiple of 8, from `in` to `out` (which may be
    /// the same buffer; both must hold the rounded length). Returns false,
    /// doing nothing, for null pointers or a rounded length of 0.
    bool RunDes(std::uint8_t* out, const std::uint8_t* in, std::int32_t length,
                const std::uint8_t* key, std::int32_t keyLength, std::uint8_t direction);
};

} // namespace vantrel::special
