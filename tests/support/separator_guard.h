#pragma once
// Sets the process-wide decimal separator for the lifetime of the guard and restores the
// previous one afterwards, so one test's separator never leaks into the next.

#include "core/number_text.h"

class SeparatorGuard {
public:
    explicit SeparatorGuard(char32_t separator) : previous_(DecimalSeparator())
    {
        SetDecimalSeparator(separator);
    }
    ~SeparatorGuard() { SetDecimalSeparator(previous_); }

    SeparatorGuard(const SeparatorGuard &) = delete;
    SeparatorGuard &operator=(const SeparatorGuard &) = delete;

private:
    char32_t previous_;
};
