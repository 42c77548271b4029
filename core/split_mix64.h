#pragma once
// SplitMix64, the integer generator of the virtual bench's variants (Steele, Lea and Flood,
// "Fast splittable pseudorandom number generators", 2014, with the finalizer constants of its
// reference implementation): the state advances by the odd constant 0x9E3779B97F4A7C15 (2⁶⁴
// divided by the golden ratio), and each output is the state mixed by two xor-shift-multiply
// rounds (shifts 30, 27, 31; multipliers 0xBF58476D1CE4E5B9, 0x94D049BB133111EB). Only integer
// arithmetic modulo 2⁶⁴, so its numbers are the same on every processor and compiler; never a
// standard library distribution, whose results differ between libraries. No Qt.

#include <cstdint>

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // An integer from `low` to `high`, both included, each equally likely: outputs from the
    // incomplete last span of 2⁶⁴ are drawn again rather than folded in (which would favour the
    // low numbers).
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        const std::uint64_t span = std::uint64_t(high - low) + 1;
        if (span == 0)  // the whole 64-bit range
            return std::int64_t(next());
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t draw = next();
        while (draw >= limit)
            draw = next();
        return low + std::int64_t(draw % span);
    }

private:
    std::uint64_t state_;
};
