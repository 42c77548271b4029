#pragma once
// Extended-precision (80-bit long double) steps that raise the program's failures at the step
// where they occur, by explicit checks: no hardware traps and no reliance on status flags.

#include "core/failure.h"

namespace ext {

long double div(long double a, long double b);  // 0/0 invalid, x/0 division by zero
long double sqrt(long double a);                // negative: invalid operation
long double mul(long double a, long double b);  // result beyond the extended range: overflow
long double add(long double a, long double b);
long double sub(long double a, long double b);
long double atan(long double a);

}  // namespace ext
