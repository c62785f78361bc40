/*
 * Checks the rounding, truncating and ceiling forms of a * b / c against one table, then the angle
 * conversions and the bounds of the random integers. The table also fixes the results for input
 * without a usable quotient, which is 0, and for quotients beyond 32 bits, which are clamped.
 */
#include "foundation/Arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(MulDivTest, RoundingTable)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double a, b, c; int32_t round, trunc, ceil; };
    // The last three columns are round, trunc and ceil. For -7 * 1 / 2 = -3.5 they are -4, -3 and
    // -3; 2147483646.6 rounds up to exactly the 32-bit maximum but truncates to one less.
    const Case cases[] = {
        {1, 1, 2, 1, 0, 1},            // a half goes away from zero
        {-1, 1, 2, -1, 0, 0},
        {-7, 1, 2, -4, -3, -3},
        {7, 1, 2, 4, 3, 4},
        {10, 254, 25.4, 100, 100, 100}, // millimetres to document units
        {3, 32767, 32767, 3, 3, 3},
        {5, 0, 7, 0, 0, 0},
        // Divisors and factors come from files: every input gives a defined value.
        {5, 3, 0, 0, 0, 0},             // zero divisor
        {1e300, 1e300, 1, 0, 0, 0},     // infinite quotient
        {inf, 1, 1, 0, 0, 0},
        {nan, 1, 1, 0, 0, 0},
        {1, 1, nan, 0, 0, 0},
        {4e9, 1, 1, kMax, kMax, kMax},  // clamped to the 32-bit range
        {-4e9, 1, 1, kMin, kMin, kMin},
        {2147483646.6, 1, 1, kMax, 2147483646, kMax},
        {-2147483648.4, 1, 1, kMin, kMin, kMin},
    };
    for (const Case& c : cases) {
        // Names the failing row, since all rows share the same three checks.
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.round);
        EXPECT_EQ(MulDivTrunc(c.a, c.b, c.c), c.trunc);
        EXPECT_EQ(MulDivCeil(c.a, c.b, c.c), c.ceil);
    }
}

TEST(MulDivTest, AngleConversion)
{
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), M_PI);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(M_PI / 2), 90.0);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(DegreesToRadians(-37.5)), -37.5);
}

TEST(RandomIntTest, StaysInRangeAndReachesBothEnds)
{
    for (uint64_t seed : {1ull, 20240229ull}) {
        SeedRandomIntForTesting(seed);
        bool sawZero = false;
        bool sawMax = false;
        // With 32768 possible values, a million even draws hit each about 30 times, so missing an
        // end points to a wrong range.
        for (int i = 0; i < 1000000; ++i) {
            const int32_t value = RandomInt();
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 32767);
            sawZero |= value == 0;
            sawMax |= value == 32767;
        }
        EXPECT_TRUE(sawZero) << seed;
        EXPECT_TRUE(sawMax) << seed;
    }
}
