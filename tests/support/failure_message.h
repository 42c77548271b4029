#pragma once
// Runs a call that may raise the program's Failure and gives its message, or an empty text
// when the call succeeded, so a table row can hold either an expected result or the exact
// message of the expected failure.

#include <QString>
#include "core/failure.h"

template <typename Call>
QString FailureMessage(Call &&call)
{
    try {
        call();
    } catch (const Failure &failure) {
        return QString::fromStdString(failure.message());
    }
    return {};
}
