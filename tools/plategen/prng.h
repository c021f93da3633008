#pragma once

#include <cstdint>

namespace vantrel::plategen {

/// splitmix64: tiny, fast and fully specified, so a seed draws the same plate
/// with every compiler and standard library (std distributions do not).
class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// A value in [lo, hi], both inclusive. The modulo bias is far below
    /// anything visible on a plate.
    int Between(int lo, int hi)
    {
        const auto span = static_cast<std::uint64_t>(hi - lo + 1);
        return lo + static_cast<int>(Next() % span);
    }

    /// A value in [0, 1) with 53 random bits.
    double Unit() { return double(Next() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t m_state;
};

/// Mixes a book seed with a plate number into the plate's own seed.
inline std::uint64_t PlateSeed(std::uint64_t bookSeed, int plate)
{
    SplitMix64 mix(bookSeed ^ (0xD1B54A32D192ED03ull * std::uint64_t(plate + 1)));
    return mix.Next();
}

} // namespace vantrel::plategen
