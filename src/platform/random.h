// Seedable game randomness: xoshiro256** seeded through splitmix64. The same seed gives the
// same sequence on every machine; the state can be saved and restored.
#pragma once

#include <array>
#include <cstdint>

#include "platform/services.h"

namespace ie {

class Xoshiro256 {
public:
    using State = std::array<uint64_t, 4>;
    explicit Xoshiro256(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Uniform in [0, bound) without modulo bias; bound 0 means the full 64-bit range.
    uint64_t Below(uint64_t bound);
    const State& state() const { return s_; }
    void SetState(const State& s);

private:
    State s_{};
};

class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(uint64_t seed = 0) : gen_(seed) {}
    void Seed(uint64_t seed) override { gen_.Seed(seed); }
    // Both ends included; the ends may come in either order (Range(5, 1) draws from 1 to 5).
    int Range(int minInclusive, int maxInclusive) override;
    // 0 to 1 with both ends reachable: k / (2^24 - 1) for a uniform 24-bit k.
    float Value() override;
    // min + (max - min) * Value(): both ends included, either order; Range(x, x) is x.
    float Range(float min, float max) override;

    Xoshiro256::State SaveState() const { return gen_.state(); }
    void RestoreState(const Xoshiro256::State& s) { gen_.SetState(s); }

private:
    Xoshiro256 gen_;
};

} // namespace ie
