#include "core/soft_extended.h"

#include <mpfr.h>

namespace {

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "the significand is one 64-bit limb");

constexpr mpfr_prec_t kPrecision = 64;
// MPFR's exponent e stands for 0.1b × 2^e. The largest extended value is just below 2^16384;
// the smallest denormal is 2^-16445 = 0.1b × 2^-16444, and mpfr_subnormalize takes the exponent
// range's lower end to be that of the smallest denormal.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;
// Below this exponent a value is a denormal: the smallest normal value is 2^-16382.
constexpr mpfr_exp_t kSmallestNormalExponent = -16381;

// The extended exponent range while an operation runs, and the caller's again after it, so that
// no other user of MPFR in the process sees it changed.
class ExtendedRange {
public:
    ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~ExtendedRange()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedRange(const ExtendedRange &) = delete;
    ExtendedRange &operator=(const ExtendedRange &) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// An MPFR number of 64 bits whose significand lives here, so that no operation allocates.
class Number {
public:
    Number() { mpfr_custom_init_set(x_, MPFR_ZERO_KIND, 0, kPrecision, &limb_); }
    explicit Number(SoftExtended value)
    {
        const int sign = value.negative() ? -1 : 1;
        const int biased = value.signExponent() & 0x7FFF;
        std::uint64_t significand = value.significand();
        if (value.isNaN()) {
            mpfr_custom_init_set(x_, MPFR_NAN_KIND, 0, kPrecision, &limb_);
        } else if (value.isInfinite()) {
            mpfr_custom_init_set(x_, sign * MPFR_INF_KIND, 0, kPrecision, &limb_);
        } else if (significand == 0) {
            mpfr_custom_init_set(x_, sign * MPFR_ZERO_KIND, 0, kPrecision, &limb_);
        } else {
            // 1.f × 2^(e - bias) = 0.1f × 2^(e - bias + 1); a denormal is 0.0…01f × 2^-16381.
            mpfr_exp_t exponent = biased == 0 ? kSmallestNormalExponent : biased - 16382;
            while (!(significand >> 63)) {
                significand <<= 1;
                --exponent;
            }
            limb_ = significand;
            mpfr_custom_init_set(x_, sign * MPFR_REGULAR_KIND, exponent, kPrecision, &limb_);
        }
    }
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    mpfr_ptr get() { return x_; }
    mpfr_srcptr get() const { return x_; }

    // The value, with the result's ternary value t of a rounding to nearest in the extended
    // range, rounded once more where it lies in the range of the denormals.
    SoftExtended rounded(int t)
    {
        mpfr_subnormalize(x_, t, MPFR_RNDN);
        return value();
    }

private:
    SoftExtended value() const
    {
        const int kind = mpfr_custom_get_kind(x_);
        const std::uint16_t sign = kind < 0 ? 0x8000 : 0;
        switch (kind < 0 ? -kind : kind) {
        case MPFR_NAN_KIND: return std::numeric_limits<SoftExtended>::quiet_NaN();
        case MPFR_INF_KIND: return SoftExtended::FromBits(sign | 0x7FFF, std::uint64_t(1) << 63);
        case MPFR_ZERO_KIND: return SoftExtended::FromBits(sign, 0);
        }
        const mpfr_exp_t exponent = mpfr_custom_get_exp(x_);
        const std::uint64_t significand = limb_;
        if (exponent < kSmallestNormalExponent)
            return SoftExtended::FromBits(sign,
                                          significand >> (kSmallestNormalExponent - exponent));
        return SoftExtended::FromBits(sign | static_cast<std::uint16_t>(exponent + 16382),
                                      significand);
    }

    mp_limb_t limb_ = 0;
    mpfr_t x_;
};

using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

SoftExtended Apply(Binary operation, SoftExtended a, SoftExtended b)
{
    const ExtendedRange range;
    const Number x(a), y(b);
    Number r;
    return r.rounded(operation(r.get(), x.get(), y.get(), MPFR_RNDN));
}

SoftExtended Apply(Unary operation, SoftExtended a)
{
    const ExtendedRange range;
    const Number x(a);
    Number r;
    return r.rounded(operation(r.get(), x.get(), MPFR_RNDN));
}

}  // namespace

SoftExtended SoftExtended::FromDecimal(const std::string &text)
{
    const ExtendedRange range;
    Number r;
    return r.rounded(mpfr_strtofr(r.get(), text.c_str(), nullptr, 10, MPFR_RNDN));
}

SoftExtended::operator double() const
{
    // One rounding from the 64-bit significand to the double's, or to fewer bits for a denormal
    // double; the exponent range plays no part in it.
    const Number x(*this);
    return mpfr_get_d(x.get(), MPFR_RNDN);
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    return Apply(mpfr_add, a, b);
}

SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    return Apply(mpfr_sub, a, b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    return Apply(mpfr_mul, a, b);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    return Apply(mpfr_div, a, b);
}

SoftExtended sqrt(SoftExtended a)
{
    return Apply(mpfr_sqrt, a);
}

SoftExtended atan(SoftExtended a)
{
    return Apply(mpfr_atan, a);
}
