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
    if (!bitmap || !bitmap->IsOk())
        return wxSize(0, 0);
    return wxSize(bitmap->GetWidth(), bitmap->GetHeight());
}

void DrawMasked(wxDC& dc, const wxBitmap* bitmap, int x, int y)
{
    const wxSize size = BitmapSize(bitmap);
    if (size.x <= 0 || size.y <= 0)
        return;
    dc.DrawBitmap(*bitmap, x, y, true);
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
