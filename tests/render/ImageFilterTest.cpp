/*
 * Checks six wxImage filters, three rotations and three mirrors, both against fixed numbers and
 * against each other. MapRectToSource turns a rectangle of the filtered picture back into the
 * source rectangle it came from, while Apply moves the pixels forward. The fixed-number tests pin
 * the directions, and the per-pixel test then ties both methods together on a tiny picture.
 * Filters and pictures are built afresh where they are needed, so the tests share no state.
 */
#include "render/MirrorBothEffect.h"
#include "render/MirrorHEffect.h"
#include "render/MirrorVEffect.h"
#include "render/Rotate180Effect.h"
#include "render/Rotate270Effect.h"
#include "render/Rotate90Effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The order matters: NamesAndClasses pairs the filters with its names by index and takes the first
// three as rotations and the rest as mirrors. A new filter belongs in its group, and that test has
// to follow.
std::vector<std::unique_ptr<ImageFilter>> AllGeometricFilters()
{
    std::vector<std::unique_ptr<ImageFilter>> filters;
    filters.push_back(std::make_unique<Rotate90Effect>());
    filters.push_back(std::make_unique<Rotate180Effect>());
    filters.push_back(std::make_unique<Rotate270Effect>());
    filters.push_back(std::make_unique<MirrorHEffect>());
    filters.push_back(std::make_unique<MirrorVEffect>());
    filters.push_back(std::make_unique<MirrorBothEffect>());
    return filters;
}

// True for the turns that swap width and height; 180 degrees keeps the size and so does not count.
bool IsQuarterTurn(const ImageFilter& filter)
{
    return filter.IsKindOf(wxCLASSINFO(Rotate90Effect))
        || filter.IsKindOf(wxCLASSINFO(Rotate270Effect));
}

// 3 x 2, every pixel different, with an alpha plane that differs too.
wxImage AsymmetricImage()
{
    wxImage image(3, 2);
    // Creates the alpha plane, which must exist before single alpha values can be set.
    image.SetAlpha();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Red tells the column and green the row: pixel (2, 1) gets red 21, green 11 and alpha
            // 121. Blue is the same everywhere, so the tests do not compare it.
            image.SetRGB(x, y, 10 * x + 1, 10 * y + 1, 77);
            image.SetAlpha(x, y, 100 + 10 * x + y);
        }
    }
    return image;
}

} // namespace

TEST(ImageFilterTest, NamesAndClasses)
{
    const char* names[] = {"rechts", "180", "links", "horizontal", "vertikal", "beides"};
    const auto filters = AllGeometricFilters();
    for (size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(names[i], filters[i]->GetName());
        EXPECT_EQ(names[i], filters[i]->GetDisplayName());
        EXPECT_EQ(i < 3, filters[i]->IsKindOf(wxCLASSINFO(ImageRotation)));
        EXPECT_EQ(i >= 3, filters[i]->IsKindOf(wxCLASSINFO(ImageMirror)));
    }
    EXPECT_STREQ(L"Rotate90Effect", filters[0]->GetClassInfo()->GetClassName());
}

TEST(ImageFilterTest, MapRectToSourceWithTheKnownNumbers)
{
    // Filtered 300 x 200, so the source of a quarter turn is 200 x 300.
    const wxSize filtered(300, 200);
    const wxRect rect(10, 20, 30, 40);
    struct Case {
        std::unique_ptr<ImageFilter> filter;
        wxRect expected;
    };
    // For the clockwise turn, source x is the rectangle's y, source y is 300 - 10 - 30 = 260, and
    // the sides swap. The other quarter turn gives 200 - 20 - 40 = 140 and 10. A mirror changes
    // only its own axis: 260 across, 140 down.
    Case cases[] = {
        {std::make_unique<Rotate90Effect>(), {20, 260, 40, 30}},
        {std::make_unique<Rotate270Effect>(), {140, 10, 40, 30}},
        {std::make_unique<Rotate180Effect>(), {260, 140, 30, 40}},
        {std::make_unique<MirrorHEffect>(), {260, 20, 30, 40}},
        {std::make_unique<MirrorVEffect>(), {10, 140, 30, 40}},
        {std::make_unique<MirrorBothEffect>(), {260, 140, 30, 40}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.filter->GetName().utf8_str().data());
        wxRect out;
        c.filter->MapRectToSource(rect, filtered, &out);
        EXPECT_EQ(c.expected, out);
        // Mapping in place reads everything before writing.
        wxRect inPlace = rect;
        c.filter->MapRectToSource(inPlace, filtered, &inPlace);
        EXPECT_EQ(c.expected, inPlace);
        // A null output must be accepted; the call only has to return.
        c.filter->MapRectToSource(rect, filtered, nullptr);
    }
}

TEST(ImageFilterTest, WholeImageMapsToWholeSource)
{
    const wxSize filtered(300, 200);
    for (const auto& filter : AllGeometricFilters()) {
        SCOPED_TRACE(filter->GetName().utf8_str().data());
        wxRect out;
        filter->MapRectToSource(wxRect(wxPoint(0, 0), filtered), filtered, &out);
        const wxSize source = IsQuarterTurn(*filter) ? wxSize(200, 300) : wxSize(300, 200);
        EXPECT_EQ(wxRect(wxPoint(0, 0), source), out);
    }
}

TEST(ImageFilterTest, QuarterTurnClockwiseLayout)
{
    // Turned clockwise, the bottom-left source pixel becomes the top-left one.
    const wxImage turned = Rotate90Effect().Apply(AsymmetricImage());
    ASSERT_EQ(wxSize(2, 3), turned.GetSize());
    EXPECT_EQ(1, turned.GetRed(0, 0));
    EXPECT_EQ(11, turned.GetGreen(0, 0));
    EXPECT_EQ(101, turned.GetAlpha(0, 0));
    // The opposite corner comes from source pixel (2, 0), the top-right one: red 21, green 1.
    EXPECT_EQ(21, turned.GetRed(1, 2));
    EXPECT_EQ(1, turned.GetGreen(1, 2));
}

TEST(ImageFilterTest, ApplyMovesPixelsWhereMapRectToSourceSays)
{
    const wxImage source = AsymmetricImage();
    for (const auto& filter : AllGeometricFilters()) {
        SCOPED_TRACE(filter->GetName().utf8_str().data());
        const wxImage filtered = filter->Apply(source);
        ASSERT_TRUE(filtered.IsOk());
        ASSERT_TRUE(filtered.HasAlpha());
        ASSERT_EQ(IsQuarterTurn(*filter) ? wxSize(2, 3) : wxSize(3, 2), filtered.GetSize());
        for (int y = 0; y < filtered.GetHeight(); ++y) {
            for (int x = 0; x < filtered.GetWidth(); ++x) {
                wxRect at;
                filter->MapRectToSource(wxRect(x, y, 1, 1), filtered.GetSize(), &at);
                ASSERT_EQ(1, at.width);
                ASSERT_EQ(1, at.height);
                EXPECT_EQ(source.GetRed(at.x, at.y), filtered.GetRed(x, y)) << x << "," << y;
                EXPECT_EQ(source.GetGreen(at.x, at.y), filtered.GetGreen(x, y)) << x << "," << y;
                EXPECT_EQ(source.GetAlpha(at.x, at.y), filtered.GetAlpha(x, y)) << x << "," << y;
            }
        }
    }
    // The source is left alone.
    EXPECT_EQ(wxSize(3, 2), source.GetSize());
    // Copies of a wxImage share their pixels, so a filter that wrote without unsharing could
    // change the source.
    EXPECT_EQ(21, source.GetRed(2, 0));
}

TEST(ImageFilterTest, InvalidImageGivesInvalidImage)
{
    for (const auto& filter : AllGeometricFilters())
        EXPECT_FALSE(filter->Apply(wxImage()).IsOk());
}
