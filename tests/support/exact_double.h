#pragma once
// QCOMPARE on doubles is fuzzy and prints too few digits to see a last-bit difference.
// QCOMPARE(ExactDouble{a}, ExactDouble{b}) compares the bits and prints 17 digits.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <QtGlobal>

struct ExactDouble {
    double value;
    friend bool operator==(ExactDouble a, ExactDouble b)
    {
        return std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
    }
};

// Found by QTest through argument-dependent lookup.
inline char *toString(const ExactDouble &d)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", d.value);
    return qstrdup(buffer);
}
