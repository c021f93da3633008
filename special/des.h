#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel::special {

/// The program's 64-bit block cipher: DES with three deviations (bits
/// numbered from the least significant bit of each byte, S-box outputs written
/// least significant bit first, no exchange of the halves after the last
/// round), in electronic-codebook mode. Keys of at most 8 bytes select single
/// mode; longer keys select two-key triple mode (E·D·E to encipher).
///
/// All working state belongs to the object, so objects on different threads
/// run independently. The round keys of the last key are kept, so repeated
/// calls with the same key (a map file is processed one block per call) skip
/// the key set-up.
class CDES {
  public:
    virtual ~CDES() = default;

    /// Enciphers (`direction` 0) or deciphers (any other value) `length`
    /// bytes, rounded up to a multiple of 8, from `in` to `out` (which may be
    /// the same buffer; both must hold the rounded length). Keys of 9 to 15
    /// bytes are padded with zero bytes, bytes past the sixteenth are ignored,
    /// and only the low 7 bits of each key byte take part. Returns false,
    /// doing nothing, for null pointers or a rounded length of 0 (which
    /// includes a negative length).
    bool RunDes(std::uint8_t* out, const std::uint8_t* in, std::int32_t length,
                const std::uint8_t* key, std::int32_t keyLength, std::uint8_t direction);

  private:
    /// Sixteen round keys, each with the 6-bit groups of S-boxes 1, 3, 5, 7,
    /// 2, 4, 6, 8 in its eight bytes.
    using RoundKeys = std::array<std::uint64_t, 16>;

    /// Whether the kept round keys belong to the first `used` bytes of `key`.
    bool KeyIsCurrent(const std::uint8_t* key, std::size_t used, bool triple) const;
    /// Builds and keeps the round keys of `key` (`used` bytes, zero-padded).
    void SetKey(const std::uint8_t* key, std::size_t used, bool triple);

    std::array<std::uint8_t, 16> m_key{}; // zero past the bytes used
    std::size_t m_nKeyUsed = 0;
    bool m_bTriple = false;
    bool m_bHaveKey = false;
    RoundKeys m_subKeys1{};
    RoundKeys m_subKeys2{};
};

} // namespace vantrel::special
