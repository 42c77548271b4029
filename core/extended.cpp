#include "core/extended.h"

namespace ext {
namespace {

// An operation on finite operands that gives a NaN was invalid; one that gives an infinity
// went beyond the extended range.
Extended checked(Extended result)
{
    if (IsNaN(result))
        throw Failure::invalidOperation();
    if (IsInfinite(result))
        throw Failure::overflow();
    return result;
}

}  // namespace

Extended div(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || IsNaN(a))
            throw Failure::invalidOperation();
        throw Failure::divisionByZero();
    }
    return checked(a / b);
}

Extended sqrt(Extended a)
{
    // The root of -0 is -0, as the hardware gives it; only a value below zero is invalid.
    if (a < 0 || IsNaN(a))
        throw Failure::invalidOperation();
    return checked(SquareRoot(a));
}

Extended mul(Extended a, Extended b)
{
    return checked(a * b);
}

Extended add(Extended a, Extended b)
{
    return checked(a + b);
}

Extended sub(Extended a, Extended b)
{
    return checked(a - b);
}

Extended atan(Extended a)
{
    if (IsNaN(a))
        throw Failure::invalidOperation();
    return ArcTangent(a);
}

}  // namespace ext
