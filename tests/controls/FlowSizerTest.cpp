/*
 * Checks how FlowSizer breaks items into rows, aligns the resulting block and reports its minimum
 * size. No window is needed, because the items are plain spacers. Each layout case fills a sizer,
 * has Place lay it out in a fixed rectangle and compares the recorded positions with numbers
 * worked out by hand. CalcMin is asked after Place in some cases and without any layout in others,
 * and the row breaks it counts differ accordingly.
 */
#include "controls/FlowSizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Placed {
    wxPoint position;
    wxSize size;
};

// Lays spacer items of the given sizes out in an area and answers where
// each went.
std::vector<Placed> Place(FlowSizer& sizer, const wxRect& area)
{
    // Positions exist only once SetDimension has run the layout, so the items are read afterwards.
    sizer.SetDimension(area.GetPosition(), area.GetSize());
    std::vector<Placed> placed;
    for (wxSizerItem* item : sizer.GetChildren())
        placed.push_back({item->GetRect().GetPosition(), item->GetRect().GetSize()});
    return placed;
}

TEST(FlowSizerTest, WrapsWhenTheNextItemDoesNotFit)
{
    FlowSizer sizer(5, 3, 0);
    for (int i = 0; i < 3; ++i)
        sizer.Add(40, 20);
    const std::vector<Placed> placed = Place(sizer, wxRect(0, 0, 100, 200));
    // 40 + 5 + 40 = 85 fits, 85 + 5 + 40 = 130 does not.
    EXPECT_EQ(placed[0].position, wxPoint(0, 0));
    EXPECT_EQ(placed[1].position, wxPoint(45, 0));
    EXPECT_EQ(placed[2].position, wxPoint(0, 23));
    // The widest row gives 40 + 5 + 40 = 85, and two rows with the gap of 3 give 20 + 3 + 20 = 43.
    EXPECT_EQ(sizer.CalcMin(), wxSize(85, 43));
}

TEST(FlowSizerTest, AlignsTheBlockInsideItsArea)
{
    struct Case {
        int flags;
        wxPoint first;
    };
    // One row of 60 x 20 (25 + 10 + 25) in 100 x 50 at (10, 10).
    const Case cases[] = {
        {0, {10, 10}},
        {wxALIGN_RIGHT, {50, 10}},
        {wxALIGN_CENTRE_HORIZONTAL, {30, 10}},
        {wxALIGN_BOTTOM, {10, 40}},
        {wxALIGN_CENTRE_VERTICAL, {10, 25}},
        {wxALIGN_RIGHT | wxALIGN_BOTTOM, {50, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        FlowSizer sizer(10, 0, c.flags);
        sizer.Add(25, 20);
        sizer.Add(25, 20);
        const std::vector<Placed> placed = Place(sizer, wxRect(10, 10, 100, 50));
        // The spare room is 100 - 60 = 40 across and 50 - 20 = 30 down: right alignment adds 40 to
        // x, centring 20; bottom adds 30 to y, centring 15.
        EXPECT_EQ(placed[0].position, c.first);
        // 25 wide plus the gap of 10, whatever the alignment: the row moves as a whole.
        EXPECT_EQ(placed[1].position, c.first + wxPoint(35, 0));
    }
}

TEST(FlowSizerTest, WideItemStandsAloneUnshrunk)
{
    FlowSizer sizer(5, 0, 0);
    sizer.Add(30, 10);
    sizer.Add(150, 12);
    sizer.Add(30, 10);
    const std::vector<Placed> placed = Place(sizer, wxRect(0, 0, 100, 100));
    EXPECT_EQ(placed[0].position, wxPoint(0, 0));
    EXPECT_EQ(placed[1].position, wxPoint(0, 10));
    EXPECT_EQ(placed[1].size, wxSize(150, 12));
    // The rows above are 10 and 12 high, so the third starts at 22.
    EXPECT_EQ(placed[2].position, wxPoint(0, 22));
    EXPECT_EQ(sizer.CalcMin(), wxSize(150, 32));
}

TEST(FlowSizerTest, HiddenItemsTakeNoSpaceAndNoGap)
{
    FlowSizer sizer(5, 0, 0);
    sizer.Add(40, 20);
    sizer.Add(40, 20);
    sizer.Add(40, 20);
    sizer.Show(size_t(1), false);
    const std::vector<Placed> placed = Place(sizer, wxRect(0, 0, 100, 100));
    EXPECT_EQ(placed[0].position, wxPoint(0, 0));
    // One gap only: 40 + 5. The hidden item remains in the child list, so the third keeps index 2.
    EXPECT_EQ(placed[2].position, wxPoint(45, 0));
    EXPECT_EQ(sizer.CalcMin(), wxSize(85, 20));
}

TEST(FlowSizerTest, BordersCountAndItemsKeepTheirMinimumSize)
{
    FlowSizer sizer(0, 0, 0);
    sizer.Add(20, 10, 0, wxALL, 2);
    sizer.Add(20, 10, 0, wxALL, 2);
    const std::vector<Placed> placed = Place(sizer, wxRect(0, 0, 100, 100));
    EXPECT_EQ(placed[0].position, wxPoint(2, 2));
    // The first item takes 2 + 20 + 2 = 24, then comes the second one's own left border of 2.
    EXPECT_EQ(placed[1].position, wxPoint(26, 2));
    EXPECT_EQ(placed[1].size, wxSize(20, 10));
}

TEST(FlowSizerTest, EmptyOrAllHiddenIsZero)
{
    FlowSizer empty(5, 5, wxALIGN_CENTRE_HORIZONTAL);
    EXPECT_EQ(empty.CalcMin(), wxSize(0, 0));
    FlowSizer hidden(5, 5, 0);
    hidden.Add(40, 20);
    // The cast picks the overload taking an index; a bare 0 would also convert to the window and
    // sizer pointers.
    hidden.Show(size_t(0), false);
    EXPECT_EQ(hidden.CalcMin(), wxSize(0, 0));
}

TEST(FlowSizerTest, BeforeTheFirstLayoutEveryItemIsARow)
{
    FlowSizer sizer(5, 2, 0);
    sizer.Add(40, 20);
    sizer.Add(30, 10);
    // Widest item 40, heights 20 + 2 + 10 = 32.
    EXPECT_EQ(sizer.CalcMin(), wxSize(40, 32));
}

} // namespace
