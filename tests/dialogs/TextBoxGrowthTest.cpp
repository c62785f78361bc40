/*
 * Checks the rule for enlarging a text box to its text: a table gives box, fitting size and area,
 * and one loop compares each result with the expected rectangle.
 */
#include "dialogs/TextBoxGrowth.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBoxGrowthTest, GrowsWithinTheAreaAndNeverShrinks)
{
    struct Case {
        const char* name;
        wxRect box;
        wxSize fitting;
        wxSize area;
        wxRect grown;
    };
    // The width aimed at is fitting width * 26 / 25, rounded down: 500 gives 520, 524 gives 544
    // (from 544.96). A box at x 1800 grown to 520 would end at 2320, so it moves to 2000 - 520 =
    // 1480.
    const Case kCases[] = {
        {"width gets a twenty-fifth more", {100, 100, 200, 100}, {500, 300}, {2000, 3000},
         {100, 100, 520, 300}},
        {"a twenty-fifth rounds down", {100, 100, 200, 100}, {524, 100}, {2000, 3000},
         {100, 100, 544, 100}},
        {"never smaller", {100, 100, 900, 800}, {500, 300}, {2000, 3000},
         {100, 100, 900, 800}},
        {"pulled left to end at the edge", {1800, 100, 100, 100}, {500, 100}, {2000, 3000},
         {1480, 100, 520, 100}},
        {"pulled up to end at the edge", {100, 2900, 100, 100}, {50, 400}, {2000, 3000},
         {100, 2600, 100, 400}},
        {"capped at the area", {300, 300, 100, 100}, {5000, 5000}, {2000, 3000},
         {0, 0, 2000, 3000}},
        // The area of a spread is both pages wide.
        {"spread width", {3000, 0, 100, 100}, {1500, 100}, {4960, 3508},
         {3000, 0, 1560, 100}},
        {"already fitting", {10, 20, 300, 200}, {200, 100}, {2000, 3000},
         {10, 20, 300, 200}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GrowTextBox(c.box, c.fitting, c.area), c.grown);
    }
}

} // namespace
