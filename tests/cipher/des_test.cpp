#include "plaindes.h"
#include "special/des.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using vantrel::special::CDES;
using vantrel::test::PlainRunDes;
using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

Bytes FromText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Runs the cipher on `data` (padded to the rounded length) with a fresh object.
Bytes Cipher(const Bytes& data, const Bytes& key, std::int32_t keyLength, std::uint8_t direction)
{
    Bytes in = data;
    in.resize((data.size() + 7) & ~std::size_t{7});
    Bytes out(in.size());
    CDES des;
    EXPECT_TRUE(des.RunDes(out.data(), in.data(), static_cast<std::int32_t>(data.size()),
                           key.data(), keyLength, direction));
    return out;
}

Bytes Cipher(const Bytes& data, const Bytes& key, std::uint8_t direction = 0)
{
    return Cipher(data, key, static_cast<std::int32_t>(key.size()), direction);
}

Bytes RandomBytes(std::mt19937& rng, std::size_t n)
{
    Bytes bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// The plain transcription's tables are the published ones: in textbook mode
// it reproduces the classic known answers.
TEST(PlainDes, StandardModeGivesThePublishedAnswers)
{
    struct Case {
        const char *key, *plain, *cipher;
    };
    for (const Case c : {Case{"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
                         Case{"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
                         Case{"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"}}) {
        const Bytes key = FromHex(c.key), plain = FromHex(c.plain);
        Bytes out(8);
        ASSERT_TRUE(PlainRunDes(out.data(), plain.data(), 8, key.data(), 8, 0, true));
        EXPECT_EQ(out, FromHex(c.cipher)) << c.key;
    }
}

TEST(Des, DiffersFromStandardDes)
{
    const Bytes key = FromHex("133457799BBCDFF1"), plain = FromHex("0123456789ABCDEF");
    const Bytes ours = Cipher(plain, key);
    EXPECT_NE(ours, FromHex("85E813540F0AB405"));
    EXPECT_EQ(ours, FromHex("D172A2135BDCCB97"));
}

// Answers computed once by the plain transcription; they pin the fast cipher.
TEST(Des, KnownAnswers)
{
    struct Case {
        const char* key;
        std::int32_t keyLength;
        std::uint8_t direction;
        const char* cipher;
    };
    const Bytes data = FromHex("000102030405060708090A0B0C0D0E0F");
    const std::string key16 = "0123456789abcdef";
    for (const Case c : {Case{"Vantrel!", 8, 0, "18C3DEF897998BD0116958AF596F3979"},
                         Case{"Vantrel!", 8, 1, "62C05CD6146AF9AFDE345C4CED6AEAAA"},
                         Case{key16.c_str(), 16, 0, "67BBDE548119E39A396DF40F88A8F5A0"},
                         Case{key16.c_str(), 16, 1, "25BE75E96C829FFE35B71016F55C6B87"}}) {
        EXPECT_EQ(Cipher(data, FromText(c.key), c.keyLength, c.direction), FromHex(c.cipher))
            << c.key << " direction " << int(c.direction);
    }
    const Bytes zero(8, 0);
    EXPECT_EQ(Cipher(zero, zero, 0, 0), FromHex("ACEC93D9A7C03C98"));
}

TEST(Des, MatchesThePlainTranscriptionOnRandomInput)
{
    std::mt19937 rng(20261213);
    CDES reused; // one object across keys, as a long-lived caller would hold it
    for (int trial = 0; trial < 400; ++trial) {
        const auto length = static_cast<std::int32_t>(rng() % 41);
        const auto keyLength = static_cast<std::int32_t>(rng() % 21);
        const auto direction = static_cast<std::uint8_t>(rng() % 3);
        const std::size_t rounded = (static_cast<std::size_t>(length) + 7) & ~std::size_t{7};
        const Bytes in = RandomBytes(rng, rounded + 1);
        const Bytes key = RandomBytes(rng, 21);
        Bytes expected(rounded + 1, 0xAA), fast(rounded + 1, 0xAA);
        const bool plainResult =
            PlainRunDes(expected.data(), in.data(), length, key.data(), keyLength, direction);
        const bool fastResult =
            reused.RunDes(fast.data(), in.data(), length, key.data(), keyLength, direction);
        EXPECT_EQ(fastResult, plainResult);
        ASSERT_EQ(fast, expected) << "length " << length << " key length " << keyLength
                                  << " direction " << int(direction);
    }
}

TEST(Des, RoundTripsInSingleAndTripleMode)
{
    std::mt19937 rng(7);
    const Bytes data = RandomBytes(rng, 64);
    for (const std::size_t keyLength : {0u, 1u, 7u, 8u, 9u, 13u, 16u, 32u}) {
        const Bytes key = RandomBytes(rng, keyLength + 1); // never a null pointer
        const auto length = static_cast<std::int32_t>(keyLength);
        const Bytes cipher = Cipher(data, key, length, 0);
        EXPECT_NE(cipher, data) << keyLength;
        EXPECT_EQ(Cipher(cipher, key, length, 1), data) << keyLength;
        // Any non-zero direction deciphers.
        EXPECT_EQ(Cipher(cipher, key, length, 0xFF), data) << keyLength;
    }
}

TEST(Des, InPlaceEqualsSeparateBuffers)
{
    std::mt19937 rng(11);
    const Bytes data = RandomBytes(rng, 40);
    for (const std::size_t keyLength : {8u, 16u}) {
        const Bytes key = RandomBytes(rng, keyLength);
        for (const std::uint8_t direction : {std::uint8_t{0}, std::uint8_t{1}}) {
            Bytes buffer = data;
            CDES des;
            ASSERT_TRUE(des.RunDes(buffer.data(), buffer.data(), 40, key.data(),
                                   static_cast<std::int32_t>(keyLength), direction));
            EXPECT_EQ(buffer, Cipher(data, key, direction));
        }
    }
}

// A length is rounded up to whole blocks; nothing past them is touched, and a
// length that rounds to 0 touches nothing at all.
TEST(Des, LengthIsRoundedUpToWholeBlocks)
{
    struct Case {
        std::int32_t length;
        bool result;
        std::size_t touched;
    };
    const Bytes key = FromText("Vantrel!");
    Bytes in(24);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<std::uint8_t>(i * 37 + 1);
    for (const Case c : {Case{0, false, 0}, Case{1, true, 8}, Case{8, true, 8}, Case{9, true, 16},
                         Case{-1, false, 0}, Case{-8, false, 0}}) {
        Bytes out(24, 0xAA);
        CDES des;
        EXPECT_EQ(des.RunDes(out.data(), in.data(), c.length, key.data(), 8, 0), c.result)
            << c.length;
        const Bytes full = Cipher(in, key);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i < c.touched)
                EXPECT_EQ(out[i], full[i]) << "length " << c.length << " byte " << i;
            else
                EXPECT_EQ(out[i], 0xAA) << "length " << c.length << " byte " << i;
        }
    }
}

TEST(Des, NullPointersAreRefused)
{
    const Bytes key = FromText("Vantrel!"), in(8, 1);
    Bytes out(8, 0xAA);
    CDES des;
    EXPECT_FALSE(des.RunDes(nullptr, in.data(), 8, key.data(), 8, 0));
    EXPECT_FALSE(des.RunDes(out.data(), nullptr, 8, key.data(), 8, 0));
    EXPECT_FALSE(des.RunDes(out.data(), in.data(), 8, nullptr, 8, 0));
    EXPECT_EQ(out, Bytes(8, 0xAA));
}

TEST(Des, KeyLengthRules)
{
    std::mt19937 rng(3);
    const Bytes data = RandomBytes(rng, 32);
    Bytes key(32);
    for (auto& b : key)
        b = static_cast<std::uint8_t>(0x21 + rng() % 94);
    auto prefix = [&](std::size_t n, std::size_t padTo) {
        Bytes k(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(n));
        k.resize(padTo, 0);
        return k;
    };
    auto stripTop = [](Bytes k) {
        for (auto& b : k)
            b = static_cast<std::uint8_t>(b ^ 0x80);
        return k;
    };
    Bytes doubled = prefix(8, 8);
    doubled.insert(doubled.end(), doubled.begin(), doubled.end());

    struct Same {
        const char* rule;
        Bytes a;
        std::int32_t lengthA;
        Bytes b;
        std::int32_t lengthB;
    };
    const std::vector<Same> same = {
        {"key bytes past 8 are ignored in single mode", key, 8, prefix(8, 8), 8},
        {"a 9-byte key pads its second half with zeros", key, 9, prefix(9, 16), 16},
        {"key bytes past 16 are ignored", key, 32, key, 16},
        {"equal halves act as single mode", doubled, 16, prefix(8, 8), 8},
        {"length 0 is an all-zero key", key, 0, Bytes(8, 0), 8},
        {"short keys are zero-padded", prefix(5, 5), 5, prefix(5, 8), 8},
        {"top bits are ignored (single)", stripTop(key), 8, key, 8},
        {"top bits are ignored (triple)", stripTop(key), 16, key, 16},
    };
    for (const auto& c : same)
        for (const std::uint8_t direction : {std::uint8_t{0}, std::uint8_t{1}})
            EXPECT_EQ(Cipher(data, c.a, c.lengthA, direction),
                      Cipher(data, c.b, c.lengthB, direction))
                << c.rule;

    // A zero ninth byte still selects triple mode, which differs from single.
    EXPECT_NE(Cipher(data, prefix(8, 9), 9, 0), Cipher(data, prefix(8, 9), 8, 0));
    EXPECT_NE(Cipher(data, key, 16, 0), Cipher(data, key, 8, 0));
}

// The kept key schedule must follow every change of key or mode.
TEST(Des, ReusedObjectFollowsKeyChanges)
{
    std::mt19937 rng(5);
    const Bytes data = RandomBytes(rng, 16);
    Bytes a = RandomBytes(rng, 16), b = a;
    b[3] ^= 0x01;
    struct Step {
        const Bytes* key;
        std::int32_t length;
    };
    Bytes nine = a;
    nine[8] = 0;
    CDES des;
    for (const Step s : {Step{&a, 8}, Step{&b, 8}, Step{&a, 8}, Step{&a, 16}, Step{&b, 16},
                         Step{&nine, 8}, Step{&nine, 9}, Step{&nine, 8}, Step{&a, 0}}) {
        Bytes out(16);
        ASSERT_TRUE(des.RunDes(out.data(), data.data(), 16, s.key->data(), s.length, 0));
        EXPECT_EQ(out, Cipher(data, *s.key, s.length, 0)) << "key length " << s.length;
    }
}

TEST(Des, ObjectsOnTwoThreadsRunIndependently)
{
    std::mt19937 rng(9);
    const Bytes data = RandomBytes(rng, 4096);
    const Bytes keyA = RandomBytes(rng, 8), keyB = RandomBytes(rng, 16);
    const Bytes expectA = Cipher(data, keyA), expectB = Cipher(data, keyB);
    auto work = [&](const Bytes& key, Bytes& result) {
        CDES des;
        result.assign(data.size(), 0);
        for (int repeat = 0; repeat < 50; ++repeat)
            for (std::size_t i = 0; i < data.size(); i += 8)
                des.RunDes(result.data() + i, data.data() + i, 8, key.data(),
                           static_cast<std::int32_t>(key.size()), 0);
    };
    Bytes gotA, gotB;
    std::thread ta(work, std::cref(keyA), std::ref(gotA));
    std::thread tb(work, std::cref(keyB), std::ref(gotB));
    ta.join();
    tb.join();
    EXPECT_EQ(gotA, expectA);
    EXPECT_EQ(gotB, expectB);
}

} // namespace
