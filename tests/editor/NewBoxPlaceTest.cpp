// Where a new box goes when the customer points nowhere: where the box
// container's corner puts it when that spot is free and in view, else the
// first free spot in view, else the spot on the fewest boxes. New text boxes
// used to land exactly on each other and on the layout's picture box, and
// one made while a calendar month was scrolled down landed out of sight.
#include "editor/NewBoxPlace.h"

#include <gtest/gtest.h>

#include <vector>

TEST(NewBoxPlaceTest, FreeAndInViewFirstThenOnTheFewestBoxes)
{
    const wxSize box(160, 120);
    struct Case {
        const char* what;
        wxRect area;
        wxPoint preferred;
        std::vector<wxRect> others;
        wxPoint expected;
    };
    const Case kCases[] = {
        {"an empty page in view: the container's corner", {100, 50, 800, 600}, {132, 82}, {},
         {132, 82}},
        {"a box on that spot: right beside it",
         {100, 50, 800, 600}, {132, 82}, {{132, 82, 160, 120}}, {292, 82}},
        {"the layout's picture across the top: the first row below it",
         {100, 50, 800, 600}, {132, 82}, {{100, 50, 800, 300}}, {132, 354}},
        {"the container's corner scrolled out of view: the first spot in view",
         {100, 400, 800, 300}, {132, 82}, {}, {132, 432}},
        {"touching boxes leave the spot between them free",
         {0, 0, 400, 400}, {32, 32}, {{0, 0, 32, 400}, {192, 0, 100, 100}}, {32, 32}},
        {"a page full of a picture: the first spot, on the picture only",
         {0, 0, 400, 300}, {32, 32}, {{0, 0, 400, 300}}, {32, 32}},
        {"a full picture and a box made before: beside that box",
         {0, 0, 400, 300}, {32, 32}, {{0, 0, 400, 300}, {32, 32, 160, 120}}, {192, 32}},
        {"a part in view smaller than the box: the container's corner",
         {0, 0, 150, 100}, {32, 32}, {}, {32, 32}},
        {"the box fits exactly against the far edges",
         {0, 0, 192, 152}, {32, 32}, {}, {32, 32}},
    };
    for (const Case& c : kCases) {
        const wxPoint at = FindNewBoxPlace(c.area, c.preferred, box, c.others, 32, 16);
        EXPECT_EQ(c.expected, at) << c.what << ": got " << at.x << "," << at.y;
    }
}
