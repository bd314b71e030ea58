// 32-bit game arithmetic that wraps like two's complement, computed wide so that no signed
// overflow ever happens, plus the saturating conversions for money turned into counts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The low 32 bits of v, read as a signed number (what a 32-bit register would hold).
constexpr int32_t Wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

constexpr int32_t WrapAdd(int32_t a, int32_t b) { return Wrap32(int64_t{a} + b); }
constexpr int32_t WrapSub(int32_t a, int32_t b) { return Wrap32(int64_t{a} - b); }
constexpr int32_t WrapMul(int32_t a, int32_t b) { return Wrap32(int64_t{a} * b); } // |a*b| < 2^62
constexpr int32_t WrapNeg(int32_t a) { return Wrap32(-int64_t{a}); }

// Truncating division. INT_MIN / -1 wraps to INT_MIN; a zero divisor gives 0 rather than
// stopping the game.
constexpr int32_t WrapDiv(int32_t a, int32_t b) { return b == 0 ? 0 : Wrap32(int64_t{a} / b); }
constexpr int32_t WrapMod(int32_t a, int32_t b) { return b == 0 ? 0 : Wrap32(int64_t{a} % b); }

// 64-bit counters wrap too, through unsigned arithmetic.
constexpr int64_t WrapAdd64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t WrapSub64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t WrapMul64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// A double turned into a 32-bit count: truncated toward zero, clamped to the int32 range,
// NaN reads 0.
inline int32_t SaturateToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The same for 64-bit counts.
inline int64_t SaturateToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// A 64-bit value narrowed to 32 bits by keeping the low bits (a plain int cast).
constexpr int32_t Narrow32(int64_t v) { return Wrap32(v); }
