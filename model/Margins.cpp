/*
 * Scales and turns four side widths in place, each method returning the same object so that calls
 * can be chained.
 */
#include "model/Margins.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

int32_t ScaleSide(int32_t side, double factor)
{
    // The product is rounded and range-checked as a double, before the cast: 5 * 0.5 gives 3, -5 *
    // 0.5 gives -3. The negated comparison below is also true for NaN, which thus ends at the
    // lower limit.
    const double value = std::round(double(side) * factor);
    // Margins come from layout files: keep an absurd factor from overflowing.
    if (!(value >= double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (value > double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

} // namespace

Margins& Margins::Scale(double factor)
{
    left = ScaleSide(left, factor);
    top = ScaleSide(top, factor);
    right = ScaleSide(right, factor);
    bottom = ScaleSide(bottom, factor);
    return *this;
}

Margins& Margins::RotateClockwise()
{
    *this = Margins(bottom, left, top, right);
    return *this;
}

Margins& Margins::RotateCounterClockwise()
{
    *this = Margins(top, right, bottom, left);
    return *this;
}

Margins& Margins::RotateHalf()
{
    std::swap(left, right);
    std::swap(top, bottom);
    return *this;
}
