#pragma once

#include <cstdint>
#include <cstdlib>

// a * b / c in 64 bits, rounded to the nearest whole number, halves away from zero.
inline int mulDiv(int a, int b, int c)
{
    const std::int64_t n = std::int64_t(a) * b;
    const std::int64_t q = (std::llabs(n) * 2 + std::llabs(c)) / (std::int64_t(std::llabs(c)) * 2);
    return int((n < 0) != (c < 0) ? -q : q);
}
