#include "Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(seed_);
    return generator;
}

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping rather than std::uniform_int_distribution: its algorithm differs between
    // standard libraries, and replays must not depend on that.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t r = Generator()() % span;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives an even grid on [0, 1], both ends included.
    uint64_t bits = Generator()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
