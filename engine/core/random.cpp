/*
 * Draws from one generator, created on first use with a fixed seed, so runs repeat until Seed
 * changes it.
 */
#include "engine/core/random.h"

namespace vt {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x5eed);
    return engine;
}

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper bound, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

} // namespace vt
