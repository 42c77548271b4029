#pragma once
// Extended-precision steps that raise the program's failures at the step where they occur, by
// explicit checks: no hardware traps and no reliance on status flags.

#include "core/extended_type.h"
#include "core/failure.h"

namespace ext {

Extended div(Extended a, Extended b);  // 0/0 invalid, x/0 division by zero
Extended sqrt(Extended a);             // negative: invalid operation
Extended mul(Extended a, Extended b);  // result beyond the extended range: overflow
Extended add(Extended a, Extended b);
Extended sub(Extended a, Extended b);
Extended atan(Extended a);

}  // namespace ext
