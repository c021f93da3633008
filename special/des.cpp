#include "special/des.h"

#include <algorithm>
#include <cstring>

namespace vantrel::special {
namespace {

// The DES tables, 1-based bit positions. Position p of a block or key is bit
// (p - 1) % 8 of byte (p - 1) / 8, counted from the least significant bit, so
// in a little-endian 64-bit word position p is simply bit p - 1.
constexpr std::uint8_t kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                  62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                  57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                  61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr std::uint8_t kIPInv[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                     38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                     36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                     34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr std::uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                 2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr std::uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                   10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                   63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                   14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr std::uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                   26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                   51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr int kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr std::uint8_t kS[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                                        {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                                        {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                                        {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                                       {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                                        {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                                        {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                                        {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                                       {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                                        {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                                        {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                                        {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                                       {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                                        {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                                        {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                                        {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                                       {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                                        {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                                        {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                                        {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                                       {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                                        {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                                        {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                                        {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                                       {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                                        {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                                        {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                                        {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                                       {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                                        {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                                        {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                                        {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Output bit i - 1 = input bit table[i - 1] - 1, for `count` output bits.
std::uint64_t Permute(std::uint64_t in, const std::uint8_t* table, int count)
{
    std::uint64_t out = 0;
    for (int i = 0; i < count; ++i)
        out |= ((in >> (table[i] - 1)) & 1u) << i;
    return out;
}

constexpr std::uint32_t RotateLeft1(std::uint32_t v)
{
    return (v << 1) | (v >> 31);
}
constexpr std::uint32_t RotateRight1(std::uint32_t v)
{
    return (v >> 1) | (v << 31);
}

// Rotation of a 32-bit half by four places to the right.
constexpr std::uint32_t RotateRight4(std::uint32_t v)
{
    return (v >> 4) | (v << 28);
}

// A half in the form the rounds use: rotated left by one in the low word (the
// even 6-bit groups of E then lie at bits 0, 8, 16, 24) and that again rotated
// right by four in the high word (the odd groups likewise). One XOR with the
// round key then lays all eight S-box inputs out as the eight bytes.
constexpr std::uint64_t Spread(std::uint32_t half)
{
    const std::uint32_t rotated = RotateLeft1(half);
    return rotated | (std::uint64_t{RotateRight4(rotated)} << 32);
}

// Precomputed so that a block costs table look-ups instead of bit walks: the
// two outer permutations per input byte, and each S-box merged with P and
// spread. The S-box tables take a whole byte whose top two bits do not count,
// which saves masking in the rounds.
struct Tables {
    std::uint64_t ip[8][256];
    std::uint64_t fp[8][256];
    std::uint64_t sp[8][256]; // indexed by byte of the round input: boxes 1, 3, 5, 7, 2, 4, 6, 8

    Tables()
    {
        for (int b = 0; b < 8; ++b)
            for (std::uint64_t v = 0; v < 256; ++v) {
                ip[b][v] = Permute(v << (8 * b), kIP, 64);
                fp[b][v] = Permute(v << (8 * b), kIPInv, 64);
            }
        // A 6-bit group holds b1 in its lowest bit; the S-box value is written
        // least significant bit first into output positions 4j + 1 .. 4j + 4.
        for (int j = 0; j < 8; ++j)
            for (int x = 0; x < 256; ++x) {
                const int row = 2 * (x & 1) + ((x >> 5) & 1);
                const int column =
                    8 * ((x >> 1) & 1) + 4 * ((x >> 2) & 1) + 2 * ((x >> 3) & 1) + ((x >> 4) & 1);
                const std::uint64_t value = kS[j][row][column];
                const auto f = static_cast<std::uint32_t>(Permute(value << (4 * j), kP, 32));
                sp[(j % 2) * 4 + j / 2][x] = Spread(f);
            }
    }
};

const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

// One round: E, the round key, the S-boxes and P, XORed into the other half.
// Both halves are spread (see Spread), which is linear, so the tables give
// the spread result directly.
inline void Round(const Tables& t, std::uint64_t& into, std::uint64_t from, std::uint64_t key)
{
    const std::uint64_t x = from ^ key;
    // Byte extraction on the two 32-bit words is cheaper than on the whole.
    const auto lo = static_cast<std::uint32_t>(x), hi = static_cast<std::uint32_t>(x >> 32);
    into ^= t.sp[0][lo & 0xFF] ^ t.sp[1][(lo >> 8) & 0xFF] ^ t.sp[2][(lo >> 16) & 0xFF] ^
            t.sp[3][lo >> 24] ^ t.sp[4][hi & 0xFF] ^ t.sp[5][(hi >> 8) & 0xFF] ^
            t.sp[6][(hi >> 16) & 0xFF] ^ t.sp[7][hi >> 24];
}

// Sixteen rounds on the halves between IP and IP⁻¹. The halves end where they
// stand, without the final exchange of textbook DES.
template <typename RoundKeys>
inline void Rounds(const Tables& t, std::uint64_t& l, std::uint64_t& r, const RoundKeys& keys,
                   bool encipher)
{
    if (encipher) {
        for (int i = 0; i < 16; i += 2) {
            Round(t, l, r, keys[i]);
            Round(t, r, l, keys[i + 1]);
        }
    } else {
        for (int i = 15; i > 0; i -= 2) {
            Round(t, r, l, keys[i]);
            Round(t, l, r, keys[i - 1]);
        }
    }
}

} // namespace

bool CDES::KeyIsCurrent(const std::uint8_t* key, std::size_t used, bool triple) const
{
    if (!m_bHaveKey || used != m_nKeyUsed || triple != m_bTriple)
        return false;
    if (used == 8) { // the map key, once for every block of a map file
        std::uint64_t given, kept;
        std::memcpy(&given, key, 8);
        std::memcpy(&kept, m_key.data(), 8);
        return given == kept;
    }
    return std::equal(key, key + used, m_key.begin());
}

void CDES::SetKey(const std::uint8_t* key, std::size_t used, bool triple)
{
    std::array<std::uint8_t, 16> buffer{};
    std::copy_n(key, used, buffer.begin());

    auto make = [](const std::uint8_t* bytes, RoundKeys& keys) {
        std::uint64_t k = 0;
        for (int b = 0; b < 8; ++b)
            k |= std::uint64_t{bytes[b]} << (8 * b);
        const std::uint64_t cd = Permute(k, kPC1, 56);
        std::uint64_t c = cd & 0xFFFFFFFu, d = cd >> 28;
        for (int i = 0; i < 16; ++i) {
            // A left rotation in position order is a right rotation of the word.
            const int s = kShifts[i];
            c = ((c >> s) | (c << (28 - s))) & 0xFFFFFFFu;
            d = ((d >> s) | (d << (28 - s))) & 0xFFFFFFFu;
            const std::uint64_t roundKey = Permute(c | (d << 28), kPC2, 48);
            keys[i] = 0;
            for (int g = 0; g < 8; ++g)
                keys[i] |= ((roundKey >> (6 * g)) & 63) << (8 * ((g % 2) * 4 + g / 2));
        }
    };
    make(buffer.data(), m_subKeys1);
    if (triple)
        make(buffer.data() + 8, m_subKeys2);
    m_key = buffer;
    m_nKeyUsed = used;
    m_bTriple = triple;
    m_bHaveKey = true;
}

bool CDES::RunDes(std::uint8_t* out, const std::uint8_t* in, std::int32_t length,
                  const std::uint8_t* key, std::int32_t keyLength, std::uint8_t direction)
{
    if (out == nullptr || in == nullptr || key == nullptr)
        return false;
    const std::int64_t rounded = (std::int64_t{length} + 7) & ~std::int64_t{7};
    if (rounded <= 0)
        return false;
    const auto used = static_cast<std::size_t>(std::clamp<std::int32_t>(keyLength, 0, 16));
    const bool triple = keyLength > 8;
    if (!KeyIsCurrent(key, used, triple))
        SetKey(key, used, triple);

    const Tables& t = GetTables();
    const bool encipher = direction == 0;
    for (std::int64_t offset = 0; offset < rounded; offset += 8) {
        const std::uint8_t* src = in + offset;
        std::uint64_t block = 0;
        for (int b = 0; b < 8; ++b)
            block |= t.ip[b][src[b]];
        std::uint64_t l = Spread(static_cast<std::uint32_t>(block));
        std::uint64_t r = Spread(static_cast<std::uint32_t>(block >> 32));
        Rounds(t, l, r, m_subKeys1, encipher);
        if (m_bTriple) {
            // IP⁻¹ then IP between the three passes cancel out.
            Rounds(t, l, r, m_subKeys2, !encipher);
            Rounds(t, l, r, m_subKeys1, encipher);
        }
        const std::uint64_t joined =
            RotateRight1(static_cast<std::uint32_t>(l)) |
            (std::uint64_t{RotateRight1(static_cast<std::uint32_t>(r))} << 32);
        std::uint64_t result = 0;
        for (int b = 0; b < 8; ++b)
            result |= t.fp[b][(joined >> (8 * b)) & 0xFF];
        std::uint8_t* dst = out + offset;
        for (int b = 0; b < 8; ++b)
            dst[b] = static_cast<std::uint8_t>(result >> (8 * b));
    }
    return true;
}

} // namespace vantrel::special
