/*
 * Runs a table of quarter turns, half turns and scalings of margins and compares each result with
 * fixed values, including rounding and saturation.
 */
#include "model/Margins.h"

#include <gtest/gtest.h>

namespace {

TEST(MarginsTest, TurnsAndScales)
{
    struct Case {
        const char* what;
        Margins result;
        Margins expected;
    };
    // Values run left, top, right, bottom. A clockwise turn carries the left margin to the top, so
    // 1, 2, 3, 4 becomes 4, 1, 2, 3. Scaling 3 and -3 by 1.5 gives 4.5 and -4.5, hence 5 and -5.
    const Case kCases[] = {
        {"clockwise", Margins(1, 2, 3, 4).RotateClockwise(), Margins(4, 1, 2, 3)},
        {"counter-clockwise", Margins(1, 2, 3, 4).RotateCounterClockwise(), Margins(2, 3, 4, 1)},
        {"half", Margins(1, 2, 3, 4).RotateHalf(), Margins(3, 4, 1, 2)},
        {"two quarters make a half", Margins(1, 2, 3, 4).RotateClockwise().RotateClockwise(),
         Margins(3, 4, 1, 2)},
        // Halves round away from zero on both sides of it.
        {"scale 1.5", Margins(1, 2, 3, -3).Scale(1.5), Margins(2, 3, 5, -5)},
        {"scale 0", Margins(7, -7, 1, 2).Scale(0.0), Margins(0, 0, 0, 0)},
        {"huge factor saturates", Margins(1, -1, 0, 0).Scale(1e12),
         Margins(INT32_MAX, INT32_MIN, 0, 0)},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(c.result, c.expected) << c.what << ": " << c.result.left << "," << c.result.top
                                        << "," << c.result.right << "," << c.result.bottom;
    }
}

} // namespace
