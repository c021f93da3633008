#pragma once

#include <cstdint>

namespace vantrel::test {

/// A deliberately plain transcription of the program's cipher: one bit per
/// byte, every permutation walked entry by entry, the key set up on every
/// call. It pins the fast implementation in the tests and is the baseline of
/// the benchmark.
///
/// With `standard` set it runs textbook DES instead (bits numbered from the
/// most significant bit, S-box outputs most significant bit first, halves
/// exchanged after the last round), so the tables can be checked against the
/// published known answers.
bool PlainRunDes(std::uint8_t* out, const std::uint8_t* in, std::int32_t length,
                 const std::uint8_t* key, std::int32_t keyLength, std::uint8_t direction,
                 bool standard = false);

} // namespace vantrel::test
