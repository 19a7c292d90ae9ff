#pragma once

#include <cstdint>
#include <random>

namespace vt {

// The game's one seeded generator; gameplay never reads another source of randomness.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();

private:
    static std::mt19937_64& Engine();
};

} // namespace vt
