// Four signed side widths in layout pixels, left, top, right, bottom: the
// bleed around a page, the snap distances of its guides and its paddings.
// The turns serve pages that are drawn on their side or upside down.
#pragma once

#include <cstdint>

struct Margins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    Margins() = default;
    Margins(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    // Each side times factor, rounded half away from zero.
    Margins& Scale(double factor);
    // A quarter turn clockwise: the old left width becomes the top, the top
    // the right, the right the bottom and the bottom the left.
    Margins& RotateClockwise();
    Margins& RotateCounterClockwise();
    // Left with right, top with bottom.
    Margins& RotateHalf();

    bool operator==(const Margins& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Margins& o) const { return !(*this == o); }
};
