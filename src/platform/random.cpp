// xoshiro256** (Blackman and Vigna, public domain algorithm) behind IRandom.
#include "platform/random.h"

#include <cmath>
#include <utility>

namespace ie {

namespace {

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

void Xoshiro256::Seed(uint64_t seed) {
    for (auto& word : s_) word = SplitMix64(seed);
}

void Xoshiro256::SetState(const State& s) {
    s_ = s;
    // An all-zero state would only ever yield zeros.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) Seed(0);
}

uint64_t Xoshiro256::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t Xoshiro256::Below(uint64_t bound) {
    if (bound == 0) return Next();
    // Reject the top partial block so every residue is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return x % bound;
}

int SeededRandom::Range(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    // Widen: the span of [INT_MIN, INT_MAX] does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(gen_.Below(span)));
}

float SeededRandom::Value() {
    constexpr uint32_t kMax = (1u << 24) - 1;
    const uint32_t k = static_cast<uint32_t>(gen_.Below(uint64_t{kMax} + 1));
    return static_cast<float>(k) / static_cast<float>(kMax);
}

float SeededRandom::Range(float min, float max) {
    const float v = Value();
    // Computed in double so the ends are hit exactly and a huge span does not overflow.
    const double r = static_cast<double>(min) + (static_cast<double>(max) - min) * v;
    if (!std::isfinite(r)) return min;
    float f = static_cast<float>(r);
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    if (f < lo) f = lo;
    if (f > hi) f = hi;
    return f;
}

} // namespace ie
