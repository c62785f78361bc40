#include "controls/SkinDrawing.h"

#include <wx/dc.h>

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
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(SolidBrush(colour));
        dc.DrawRoundedRectangle(rect, kRadius);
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
