#pragma once
// The one engine random generator: seedable for tests and replays.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    /// Restarts the sequence; the same seed gives the same sequence on every run of a build.
    static void InitState(uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    static uint64_t seed() { return seed_; }
    /// The seed every new Engine restarts the sequence with (an app's --seed comes after).
    static constexpr uint64_t kDefaultSeed = 0x5EED;

private:
    static std::mt19937_64& Generator();
    static inline uint64_t seed_ = kDefaultSeed;
};

}  // namespace engine
