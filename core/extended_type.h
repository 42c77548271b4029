#pragma once
// The one extended-precision type of the program: the x87 80-bit format (a 64-bit significand
// with an explicit integer bit, a 15-bit exponent, denormals, rounding to nearest even). Every
// reference result of the course was worked out in it, so every digit the program shows depends
// on its roundings. Where long double is that format (g++ on x86-64 and x86), Extended is long
// double and the calculations are the hardware's own code; everywhere else, and wherever
// REZONANS_SOFTWARE_EXTENDED is set to 1, it is SoftExtended, which gives the same bits in
// software. The build sets REZONANS_SOFTWARE_EXTENDED for every file that includes this.

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#ifndef REZONANS_SOFTWARE_EXTENDED
#error "REZONANS_SOFTWARE_EXTENDED is set by the build (0: long double, 1: SoftExtended)"
#endif

// The x87 bits of a value: the sign with the biased exponent, and the significand with its
// integer bit.
struct ExtendedBits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    bool operator==(const ExtendedBits &) const = default;
};

#if REZONANS_SOFTWARE_EXTENDED

#include "core/soft_extended.h"

using Extended = SoftExtended;

constexpr ExtendedBits BitsOf(Extended x)
{
    return {x.signExponent(), x.significand()};
}

// The value with the x87 bits: the sign and the biased exponent, the significand with its
// integer bit.
constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand)
{
    return SoftExtended::FromBits(signExponent, significand);
}

inline bool IsNaN(Extended x)
{
    return x.isNaN();
}

inline bool IsInfinite(Extended x)
{
    return x.isInfinite();
}

inline Extended SquareRoot(Extended x)
{
    return sqrt(x);
}

inline Extended ArcTangent(Extended x)
{
    return atan(x);
}

inline Extended ExtendedFromDecimal(const std::string &text)
{
    return SoftExtended::FromDecimal(text);
}

#else

#include <cmath>
#include <cstdlib>

using Extended = long double;

static_assert(std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present &&
                  std::numeric_limits<long double>::round_style == std::round_to_nearest &&
                  std::endian::native == std::endian::little && sizeof(long double) >= 10,
              "long double is not the x87 80-bit format here: configure with "
              "REZONANS_SOFTWARE_EXTENDED=ON");

namespace extended_type_detail {

// The x87 format in memory: the significand, then the sign and the exponent, then padding.
struct X87Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
    unsigned char padding[sizeof(long double) - 10];
};
static_assert(sizeof(X87Bits) == sizeof(long double));

}  // namespace extended_type_detail

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand)
{
    return std::bit_cast<long double>(extended_type_detail::X87Bits{significand, signExponent, {}});
}

constexpr ExtendedBits BitsOf(Extended x)
{
    const auto bits = std::bit_cast<extended_type_detail::X87Bits>(x);
    return {bits.signExponent, bits.significand};
}

inline bool IsNaN(Extended x)
{
    return std::isnan(x);
}

inline bool IsInfinite(Extended x)
{
    return std::isinf(x);
}

// The hardware's square root and arctangent (FSQRT and FPATAN).
inline Extended SquareRoot(Extended x)
{
    return sqrtl(x);
}

inline Extended ArcTangent(Extended x)
{
    return atanl(x);
}

// glibc's strtold, which is correctly rounded.
inline Extended ExtendedFromDecimal(const std::string &text)
{
    return std::strtold(text.c_str(), nullptr);
}

#endif
