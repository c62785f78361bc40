// Doubles become pixels by rounding to the nearest integer, halves away from
// zero. Values beyond the 32-bit range are clamped and not-a-number gives 0,
// so a degenerate computation never turns into undefined behaviour.
// ClampToPixel does the same for sums of coordinates computed in 64 bits.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t RoundToPixel(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kMax = double(std::numeric_limits<int32_t>::max());
    constexpr double kMin = double(std::numeric_limits<int32_t>::min());
    if (value >= kMax)
        return std::numeric_limits<int32_t>::max();
    if (value <= kMin)
        return std::numeric_limits<int32_t>::min();
    return int32_t(std::lround(value));
}

inline int32_t ClampToPixel(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
