#include "plaindes.h"

#include <cstring>

namespace vantrel::test {
namespace {

// The DES tables as published, 1-based bit positions.
const std::uint8_t kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                              62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                              57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                              61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
const std::uint8_t kIPInv[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                 38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                 36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                 34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
const std::uint8_t kE[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                             12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                             22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const std::uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                             2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
const std::uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                               10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                               63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                               14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
const std::uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                               26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                               51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
const std::uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
const std::uint8_t kS[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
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

// Working state, one bit per byte, as the transcription keeps it.
struct State {
    bool standard = false;
    std::uint8_t keyBuffer[16];
    std::uint8_t subKeys[2][16][48];
    std::uint8_t triple = 0;
    std::uint8_t block[64];
    std::uint8_t keyBits[64];
    std::uint8_t expansion[48];
    std::uint8_t saved[32];
    std::uint8_t scratch[256];
};

void BytesToBits(State& s, std::uint8_t* bits, const std::uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        const int bit = s.standard ? 7 - (i % 8) : i % 8;
        bits[i] = (bytes[i / 8] >> bit) & 1;
    }
}

void BitsToBytes(State& s, std::uint8_t* bytes, const std::uint8_t* bits, int count)
{
    std::memset(bytes, 0, static_cast<std::size_t>(count / 8));
    for (int i = 0; i < count; ++i) {
        const int bit = s.standard ? 7 - (i % 8) : i % 8;
        bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (bits[i] << bit));
    }
}

void Transform(State& s, std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* table,
               int count)
{
    for (int i = 0; i < count; ++i)
        s.scratch[i] = in[table[i] - 1];
    std::memcpy(out, s.scratch, static_cast<std::size_t>(count));
}

void Xor(std::uint8_t* into, const std::uint8_t* from, int count)
{
    for (int i = 0; i < count; ++i)
        into[i] ^= from[i];
}

void RotateLeft(State& s, std::uint8_t* bits, int length, int by)
{
    std::memcpy(s.scratch, bits, static_cast<std::size_t>(by));
    std::memmove(bits, bits + by, static_cast<std::size_t>(length - by));
    std::memcpy(bits + length - by, s.scratch, static_cast<std::size_t>(by));
}

void SBoxes(State& s, std::uint8_t* out, const std::uint8_t* in)
{
    for (int j = 0; j < 8; ++j) {
        const std::uint8_t* b = in + 6 * j;
        const int row = 2 * b[0] + b[5];
        const int column = 8 * b[1] + 4 * b[2] + 2 * b[3] + b[4];
        const int v = kS[j][row][column];
        for (int k = 0; k < 4; ++k)
            out[4 * j + k] =
                static_cast<std::uint8_t>(s.standard ? (v >> (3 - k)) & 1 : (v >> k) & 1);
    }
}

void F(State& s, std::uint8_t* half, const std::uint8_t* roundKey)
{
    Transform(s, s.expansion, half, kE, 48);
    Xor(s.expansion, roundKey, 48);
    SBoxes(s, half, s.expansion);
    Transform(s, half, half, kP, 32);
}

void MakeSubKeys(State& s, std::uint8_t (*subKeys)[48], const std::uint8_t* key)
{
    BytesToBits(s, s.keyBits, key, 64);
    Transform(s, s.keyBits, s.keyBits, kPC1, 56);
    for (int i = 0; i < 16; ++i) {
        RotateLeft(s, s.keyBits, 28, kShifts[i]);
        RotateLeft(s, s.keyBits + 28, 28, kShifts[i]);
        Transform(s, subKeys[i], s.keyBits, kPC2, 48);
    }
}

void SetKey(State& s, const std::uint8_t* key, std::int32_t length)
{
    std::memset(s.keyBuffer, 0, 16);
    std::memcpy(s.keyBuffer, key, static_cast<std::size_t>(length > 16 ? 16 : length));
    MakeSubKeys(s, s.subKeys[0], s.keyBuffer);
    s.triple = length > 8 ? 1 : 0;
    if (s.triple)
        MakeSubKeys(s, s.subKeys[1], s.keyBuffer + 8);
}

void DesBlock(State& s, std::uint8_t* out, const std::uint8_t* in, std::uint8_t (*subKeys)[48],
              std::uint8_t direction)
{
    std::uint8_t* left = s.block;
    std::uint8_t* right = s.block + 32;
    BytesToBits(s, s.block, in, 64);
    Transform(s, s.block, s.block, kIP, 64);
    if (direction == 0) {
        for (int i = 0; i < 16; ++i) {
            std::memcpy(s.saved, right, 32);
            F(s, right, subKeys[i]);
            Xor(right, left, 32);
            std::memcpy(left, s.saved, 32);
        }
    } else {
        for (int i = 15; i >= 0; --i) {
            std::memcpy(s.saved, left, 32);
            F(s, left, subKeys[i]);
            Xor(left, right, 32);
            std::memcpy(right, s.saved, 32);
        }
    }
    if (s.standard) {
        // Textbook DES ends with R16 L16.
        std::uint8_t swapped[64];
        std::memcpy(swapped, right, 32);
        std::memcpy(swapped + 32, left, 32);
        std::memcpy(s.block, swapped, 64);
    }
    Transform(s, s.block, s.block, kIPInv, 64);
    BitsToBytes(s, out, s.block, 64);
}

} // namespace

bool PlainRunDes(std::uint8_t* out, const std::uint8_t* in, std::int32_t length,
                 const std::uint8_t* key, std::int32_t keyLength, std::uint8_t direction,
                 bool standard)
{
    static State s;
    if (out == nullptr || in == nullptr || key == nullptr)
        return false;
    const std::int32_t rounded = (length + 7) & ~7;
    if (rounded == 0)
        return false;
    s.standard = standard;
    SetKey(s, key, keyLength);
    const std::uint8_t opposite = direction == 0 ? 1 : 0;
    for (std::int32_t b = 0; b < rounded; b += 8) {
        if (!s.triple) {
            DesBlock(s, out + b, in + b, s.subKeys[0], direction);
        } else {
            DesBlock(s, out + b, in + b, s.subKeys[0], direction);
            DesBlock(s, out + b, out + b, s.subKeys[1], opposite);
            DesBlock(s, out + b, out + b, s.subKeys[0], direction);
        }
    }
    return true;
}

} // namespace vantrel::test
