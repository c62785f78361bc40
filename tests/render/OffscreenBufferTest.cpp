/*
 * Exercises a buffer that hands out a drawing context over an in-memory image covering a chosen
 * rectangle. The tests request a context, draw in the rectangle's own coordinates and read the
 * picture back in image coordinates, which start at (0, 0). They pin down when a request reuses
 * the context and picture and when it starts a new one, which depends on the rectangle, the scale
 * and an earlier Clear. The last steps of the path, copying to a device context and scaling for a
 * dense display, are checked as well.
 */
#include "render/OffscreenBuffer.h"

#include "render/AGGContext.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace {

// Coordinates are image pixels, not rectangle units, and a picture must exist: GetImage is null
// before the first GetContext and after Clear.
wxColour PixelOf(const OffscreenBuffer& buffer, int x, int y)
{
    const wxImage* image = buffer.GetImage();
    return wxColour(image->GetRed(x, y), image->GetGreen(x, y), image->GetBlue(x, y));
}

TEST(OffscreenBufferTest, StartsEmpty)
{
    OffscreenBuffer buffer;
    EXPECT_EQ(buffer.GetImage(), nullptr);
    EXPECT_EQ(buffer.GetArea(), wxRect(0, 0, 0, 0));
}

TEST(OffscreenBufferTest, CallersDrawInTheRectanglesCoordinates)
{
    OffscreenBuffer buffer;
    AGGContext* context = buffer.GetContext(wxRect(100, 50, 200, 100), *wxWHITE);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetSize(), wxSize(200, 100));
    context->SetPen(*wxRED, 1, wxJOIN_MITER, wxCAP_BUTT);
    context->DrawPoint(wxPoint(100, 50));
    // The rectangle's origin is subtracted, so (100, 50) lands on image pixel (0, 0).
    EXPECT_EQ(PixelOf(buffer, 0, 0), *wxRED);
    EXPECT_EQ(PixelOf(buffer, 1, 0), *wxWHITE);
}

TEST(OffscreenBufferTest, TheSameRectangleKeepsContextAndPicture)
{
    OffscreenBuffer buffer;
    AGGContext* first = buffer.GetContext(wxRect(10, 10, 40, 30), wxColour(0, 0, 255));
    first->SetPen(*wxGREEN, 1, wxJOIN_MITER, wxCAP_BUTT);
    first->DrawPoint(wxPoint(12, 12));
    first->Translate(5, 5); // the next user finds the matrix as it was left
    const wxImage* image = buffer.GetImage();

    AGGContext* again = buffer.GetContext(wxRect(10, 10, 40, 30), *wxRED);
    EXPECT_EQ(again, first);
    EXPECT_EQ(buffer.GetImage(), image);
    EXPECT_EQ(PixelOf(buffer, 2, 2), *wxGREEN) << "not refilled";
    EXPECT_EQ(PixelOf(buffer, 20, 20), wxColour(0, 0, 255)) << "the new background is not used";
    // Pen and matrix both survive the second request: without a new SetPen the point is green, and
    // the leftover translation puts it at 10 + 5 - 10 = 5 on each axis.
    again->DrawPoint(wxPoint(10, 10));
    EXPECT_EQ(PixelOf(buffer, 5, 5), *wxGREEN);
}

TEST(OffscreenBufferTest, AnotherRectangleGivesAFreshlyFilledPicture)
{
    OffscreenBuffer buffer;
    AGGContext* first = buffer.GetContext(wxRect(10, 10, 40, 30), *wxBLUE);
    // Green matches neither background, so anything left of the old picture would show up below.
    first->Clear(*wxGREEN);
    // Only x differs.
    AGGContext* second = buffer.GetContext(wxRect(11, 10, 40, 30), *wxRED);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(buffer.GetArea(), wxRect(11, 10, 40, 30));
    EXPECT_EQ(PixelOf(buffer, 0, 0), *wxRED);
    EXPECT_EQ(PixelOf(buffer, 39, 29), *wxRED);
    second->SetPen(*wxBLACK, 1, wxJOIN_MITER, wxCAP_BUTT);
    second->DrawPoint(wxPoint(11, 10));
    EXPECT_EQ(PixelOf(buffer, 0, 0), *wxBLACK);
}

TEST(OffscreenBufferTest, ClearDropsImageAndContext)
{
    OffscreenBuffer buffer;
    buffer.GetContext(wxRect(0, 0, 5, 5), *wxWHITE);
    buffer.Clear();
    EXPECT_EQ(buffer.GetImage(), nullptr);
    // Asking for the same rectangle as before shows that Clear ends the reuse: the white picture
    // would otherwise come back instead of a black one.
    AGGContext* context = buffer.GetContext(wxRect(0, 0, 5, 5), *wxBLACK);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(PixelOf(buffer, 4, 4), *wxBLACK);
}

TEST(OffscreenBufferTest, AnEmptyRectangleGivesAContextThatDrawsNothing)
{
    OffscreenBuffer buffer;
    // One zero extent is enough to make the context empty; its size is (0, 0), not (0, 10).
    // Callers still get a usable pointer, so they need no null check here.
    AGGContext* context = buffer.GetContext(wxRect(3, 3, 0, 10), *wxWHITE);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetSize(), wxSize(0, 0));
    context->SetBrush(*wxBLACK);
    context->DrawRectangle(wxRect(0, 0, 100, 100));
    context->Clear(*wxBLACK);
}

TEST(OffscreenBufferTest, DrawToCopiesThePictureAtTheRectanglesPosition)
{
    OffscreenBuffer buffer;
    wxBitmap target(60, 60, 24);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    buffer.DrawTo(dc); // nothing yet
    buffer.GetContext(wxRect(20, 30, 10, 10), *wxRED);
    buffer.DrawTo(dc);
    // The bitmap has to be released from the device context before its pixels are converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage result = target.ConvertToImage();
    // The copy covers x 20 to 29 and y 30 to 39, so (25, 35) lies inside and (15, 35) to its left.
    EXPECT_EQ(wxColour(result.GetRed(25, 35), result.GetGreen(25, 35), result.GetBlue(25, 35)),
              *wxRED);
    EXPECT_EQ(wxColour(result.GetRed(15, 35), result.GetGreen(15, 35), result.GetBlue(15, 35)),
              *wxWHITE);
}

} // namespace

// For a display with two pixels per unit the buffer holds the display's
// pixels; callers still draw in the rectangle's units.
TEST(OffscreenBufferTest, AScaledBufferHoldsTheDisplaysPixels)
{
    OffscreenBuffer buffer;
    AGGContext* context = buffer.GetContext(wxRect(100, 50, 20, 10), *wxWHITE, 2.0);
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(buffer.GetImage()->GetSize(), wxSize(40, 20));
    EXPECT_EQ(buffer.GetScale(), 2.0);
    EXPECT_EQ(context->GetDeviceScale(), 2.0);
    context->SetBrush(*wxRED);
    context->DrawRectangle(wxRect(100, 50, 10, 10));
    EXPECT_EQ(PixelOf(buffer, 0, 0), *wxRED);
    // Ten units at scale 2 are 20 pixels, so index 19 is the last one painted on both axes.
    EXPECT_EQ(PixelOf(buffer, 19, 19), *wxRED);
    EXPECT_EQ(PixelOf(buffer, 21, 10), *wxWHITE);
    // Another scale is another picture.
    EXPECT_NE(buffer.GetContext(wxRect(100, 50, 20, 10), *wxWHITE, 1.0), nullptr);
    EXPECT_EQ(buffer.GetImage()->GetSize(), wxSize(20, 10));
}
