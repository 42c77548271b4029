/*
 * Pairs each kind of failure with its fixed wording; a conversion failure also quotes the refused
 * text unchanged, so an empty one shows as ''.
 */
#include "core/failure.h"

Failure Failure::conversion(const std::string &text)
{
    return Failure(Kind::Conversion, "'" + text + "' is not a valid floating point value");
}

Failure Failure::invalidOperation()
{
    return Failure(Kind::InvalidOperation, "Invalid floating point operation");
}

Failure Failure::divisionByZero()
{
    return Failure(Kind::DivisionByZero, "Floating point division by zero");
}

Failure Failure::overflow()
{
    return Failure(Kind::Overflow, "Floating point overflow");
}
