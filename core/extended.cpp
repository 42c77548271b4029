#include "core/extended.h"

#include <cmath>

namespace ext {
namespace {

// An operation on finite operands that gives a NaN was invalid; one that gives an infinity
// went beyond the extended range.
long double checked(long double result)
{
    if (std::isnan(result))
        throw Failure::invalidOperation();
    if (std::isinf(result))
        throw Failure::overflow();
    return result;
}

}  // namespace

long double div(long double a, long double b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw Failure::invalidOperation();
        throw Failure::divisionByZero();
    }
    return checked(a / b);
}

long double sqrt(long double a)
{
    // The root of -0 is -0, as the hardware gives it; only a value below zero is invalid.
    if (a < 0 || std::isnan(a))
        throw Failure::invalidOperation();
    return checked(sqrtl(a));
}

long double mul(long double a, long double b)
{
    return checked(a * b);
}

long double add(long double a, long double b)
{
    return checked(a + b);
}

long double sub(long double a, long double b)
{
    return checked(a - b);
}

long double atan(long double a)
{
    if (std::isnan(a))
        throw Failure::invalidOperation();
    return atanl(a);
}

}  // namespace ext
