#pragma once
// The x87 80-bit extended format worked out in software, for processors whose long double is not
// that format (aarch64's is 128 bits wide, others' 64). A value holds the very bits the x87 unit
// holds, and every operation gives the bits the x87 unit gives with its precision control at 64
// bits: round to nearest even, the 15-bit exponent range, denormals, overflow to an infinity,
// the invalid operations giving a NaN. The rounding is MPFR's (correctly rounded at a 64-bit
// significand, with the extended exponent range and its emulation of denormals), which the x87
// unit's basic operations, square root, decimal reading and stores to double are too. The one
// exception is the arctangent: the x87 unit's FPATAN is not correctly rounded and now and then
// lies one extended unit in the last place from the correctly rounded value given here.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0

    // Exact, as a double or an integer of up to 64 bits converts to the x87 format.
    constexpr SoftExtended(double value);
    template <std::integral Integer>
    constexpr SoftExtended(Integer value);
    // A long double would silently go through double here; the x87 bits are taken with FromBits.
    SoftExtended(long double) = delete;

    // The value with the x87 bits: the sign and the biased exponent, and the 64-bit significand
    // with its explicit integer bit.
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // A decimal in the C form ("-123.45e-6"), correctly rounded.
    static SoftExtended FromDecimal(const std::string &text);

    // Rounded to nearest even, to a denormal or zero below the double range and to an infinity
    // beyond it, as a store of the x87 unit into a double.
    explicit operator double() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a)
    {
        return FromBits(a.signExponent_ ^ 0x8000, a.significand_);
    }
    SoftExtended &operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended &operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended &operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended &operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, and -0 equals +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
    {
        if (a.isNaN() || b.isNaN())
            return std::partial_ordering::unordered;
        if (a.isZero() && b.isZero())
            return std::partial_ordering::equivalent;
        const int ea = a.signExponent_ & 0x7FFF, eb = b.signExponent_ & 0x7FFF;
        // A denormal's exponent is 0 and its integer bit clear, so the exponents and then the
        // significands order the magnitudes.
        const std::strong_ordering magnitude =
            ea != eb ? ea <=> eb : a.significand_ <=> b.significand_;
        if (a.negative() != b.negative())
            return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        return a.negative() ? 0 <=> magnitude : magnitude;
    }

    constexpr bool isNaN() const
    {
        return (signExponent_ & 0x7FFF) == 0x7FFF && (significand_ << 1) != 0;
    }
    constexpr bool isInfinite() const
    {
        return (signExponent_ & 0x7FFF) == 0x7FFF && (significand_ << 1) == 0;
    }
    constexpr bool isZero() const { return (signExponent_ & 0x7FFF) == 0 && significand_ == 0; }
    constexpr bool negative() const { return (signExponent_ & 0x8000) != 0; }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

SoftExtended sqrt(SoftExtended a);  // a negative value gives a NaN, -0 gives -0
SoftExtended atan(SoftExtended a);  // correctly rounded (see above)

namespace soft_extended_detail {

inline constexpr int kBias = 16383;

// An unsigned magnitude below 2^64 in the x87 format, exactly.
constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude)
{
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (magnitude == 0)
        return SoftExtended::FromBits(sign, 0);
    int shift = 0;
    while (!(magnitude >> 63)) {
        magnitude <<= 1;
        ++shift;
    }
    return SoftExtended::FromBits(sign | static_cast<std::uint16_t>(kBias + 63 - shift), magnitude);
}

}  // namespace soft_extended_detail

constexpr SoftExtended::SoftExtended(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (exponent == 0x7FF) {
        // An infinity, or a NaN with its payload and the quiet bit, as the x87 load gives it.
        signExponent_ = sign | 0x7FFF;
        significand_ = (std::uint64_t(1) << 63) | (fraction << 11);
        if (fraction != 0)
            significand_ |= std::uint64_t(1) << 62;
    } else if (exponent == 0) {
        // Zero, or a denormal double, which is a normal extended value.
        *this = soft_extended_detail::FromMagnitude(negative, fraction);
        if (fraction != 0)
            signExponent_ -= 1074;
    } else {
        signExponent_ =
            sign | static_cast<std::uint16_t>(exponent - 1023 + soft_extended_detail::kBias);
        significand_ = (std::uint64_t(1) << 63) | (fraction << 11);
    }
}

template <std::integral Integer>
constexpr SoftExtended::SoftExtended(Integer value)
{
    static_assert(sizeof(Integer) <= 8, "an integer of up to 64 bits");
    const bool negative = value < 0;
    // Negated as unsigned, so the most negative value is taken too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    *this = soft_extended_detail::FromMagnitude(negative, magnitude);
}

template <>
class std::numeric_limits<SoftExtended> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;

    static constexpr SoftExtended min() { return SoftExtended::FromBits(0x0001, 1ull << 63); }
    static constexpr SoftExtended max() { return SoftExtended::FromBits(0x7FFE, ~0ull); }
    static constexpr SoftExtended lowest() { return -max(); }
    static constexpr SoftExtended epsilon() { return SoftExtended::FromBits(0x3FC0, 1ull << 63); }
    static constexpr SoftExtended denorm_min() { return SoftExtended::FromBits(0, 1); }
    static constexpr SoftExtended infinity() { return SoftExtended::FromBits(0x7FFF, 1ull << 63); }
    // The x87 unit's own NaN, which its invalid operations give.
    static constexpr SoftExtended quiet_NaN() { return SoftExtended::FromBits(0xFFFF, 3ull << 62); }
    static constexpr SoftExtended signaling_NaN()
    {
        return SoftExtended::FromBits(0x7FFF, (1ull << 63) | 1);
    }
};
