/*
 * Gathers the null, invalid colour and empty rectangle checks for the skinned controls, so that
 * their paint code can call these helpers without checking first. The filling helpers set pen and
 * brush themselves and put the null ones back at the end, even when nothing was drawn.
 */
#include "controls/SkinDrawing.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

namespace skin {

wxBrush SolidBrush(const wxColour& colour)
{
    if (!colour.IsOk())
        return *wxTRANSPARENT_BRUSH;
    return wxBrush(colour, wxBRUSHSTYLE_SOLID);
}

wxSize BitmapSize(const wxBitmap* bitmap)
{
    return bitmap ? LogicalSize(*bitmap) : wxSize(0, 0);
}

wxSize BitmapSize(const DeviceBitmap* bitmap)
{
    return bitmap ? bitmap->GetSize() : wxSize(0, 0);
}

void DrawMasked(wxDC& dc, const DeviceBitmap* bitmap, int x, int y, double scale)
{
    if (bitmap)
        bitmap->Draw(dc, x, y, scale);
}

void ClearTo(wxDC& dc, const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    dc.SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
}

} // namespace skin

namespace skin {

void DrawPlate(wxDC& dc, const wxRect& rect, const wxColour& colour, bool squareTopLeft,
               bool squareTopRight)
{
    constexpr int kRadius = 8;
    if (rect.width > 0 && rect.height > 0) {
        // Without the transparent pen the shapes would get an outline.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(SolidBrush(colour));
        dc.DrawRoundedRectangle(rect, kRadius);
        // A square of the radius's size painted over a rounded corner fills the part the arc left
        // out.
        if (squareTopLeft)
            dc.DrawRectangle(rect.x, rect.y, kRadius, kRadius);
        if (squareTopRight)
            dc.DrawRectangle(rect.x + rect.width - kRadius, rect.y, kRadius, kRadius);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

} // namespace skin

namespace skin {

wxRegion RoundedRegion(const wxRect& rect, int radius)
{
    // The radius is held to half the shorter side, so opposite corners cannot overlap: a 10 x 30
    // rectangle with radius 8 uses 5. A negative radius becomes 0.
    radius = std::max(0, std::min(radius, std::min(rect.width, rect.height) / 2));
    // Starts with the full-width band between the corners; the loop adds one row at the top and
    // its mirror at the bottom each time.
    wxRegion region(rect.x, rect.y + radius, rect.width, rect.height - 2 * radius);
    // Row by row through the corners: a pixel belongs when its centre lies
    // inside the arc.
    for (int row = 0; row < radius; ++row) {
        // Distance from the row's centre to the arc's centre. For radius 8, row 0 gives 7.5 and an
        // inset of 8 - 2.78, rounded to 5; row 7 gives 0.5 and an inset of 0.
        const double dy = radius - row - 0.5;
        const int inset =
            int(std::lround(radius - std::sqrt(double(radius) * radius - dy * dy)));
        const int width = rect.width - 2 * inset;
        region.Union(rect.x + inset, rect.y + row, width, 1);
        region.Union(rect.x + inset, rect.y + rect.height - 1 - row, width, 1);
    }
    return region;
}

void FillRoundedFace(wxDC& dc, const wxRect& rect, const wxColour& colour, double radius)
{
    if (rect.width > 0 && rect.height > 0) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(SolidBrush(colour));
        dc.DrawRoundedRectangle(rect, radius);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

} // namespace skin
