/*
 * Draws onto a wxDC it does not own, doing the affine mapping itself: outline points go through
 * matrix_ and are rounded to whole pixels before the toolkit sees them. Lines and polygons are
 * collected by MapPoints in the shared buffer mapped_ and drawn from there; rectangles and shapes
 * end up as polygons, so they turn with the matrix. Text and image proxies take their angle from
 * GetRotation instead. The DC must outlive the context, because the destructor still uses it.
 */
#include "render/DCContext.h"
#include "render/FontRegistry.h"

#include "render/PixelRounding.h"
#include "render/RectHelpers.h"
#include "render/Shape.h"
#include "render/TransformedImageProxy.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/region.h>
#include <wx/thread.h>

#include <algorithm>
#include <cmath>
#include <memory>

DCContext::DCContext(wxDC* dc) : dc_(dc)
{
    dc_->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

DCContext::~DCContext()
{
    // Takes the last pen and brush out of the DC, which goes on existing after this context.
    dc_->SetPen(wxNullPen);
    dc_->SetBrush(wxNullBrush);
}

wxPoint DCContext::TransformPoint(const wxPoint& p) const
{
    const wxRealPoint mapped = matrix_.Map(p.x, p.y);
    return wxPoint(RoundToPixel(mapped.x), RoundToPixel(mapped.y));
}

void DCContext::GetRectangleCorners(const wxRect& rect, bool transparentPen, wxPoint corners[4])
{
    // A pen also covers the pixels of the far corners, so these move in by one: x = 10 with width
    // 5 puts the right edge at 14 with a visible pen and at 15 without.
    const int inset = transparentPen ? 0 : 1;
    // Added in 64 bits, since x + width may exceed the int range, then clamped back.
    const int right = ClampToPixel(int64_t(rect.x) + rect.width - inset);
    const int bottom = ClampToPixel(int64_t(rect.y) + rect.height - inset);
    corners[0] = wxPoint(rect.x, rect.y);
    corners[1] = wxPoint(right, rect.y);
    corners[2] = wxPoint(right, bottom);
    corners[3] = wxPoint(rect.x, bottom);
}

wxSize DCContext::GetSize() { return dc_->GetSize(); }

void DCContext::SetPen(const wxColour& colour, unsigned width, wxPenJoin join, wxPenCap cap)
{
    if (!colour.IsOk()) {
        dc_->SetPen(*wxTRANSPARENT_PEN);
        return;
    }
    // The width is capped while still unsigned; a huge value converted to int first could turn
    // negative.
    wxPen pen(colour, int(std::min(width, 0x7fffu)), wxPENSTYLE_SOLID);
    pen.SetJoin(join);
    pen.SetCap(cap);
    dc_->SetPen(pen);
}

void DCContext::SetBrush(const wxColour& colour)
{
    if (!colour.IsOk()) {
        dc_->SetBrush(*wxTRANSPARENT_BRUSH);
        return;
    }
    dc_->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // Text takes its colour from the brush, as DrawText has no colour of its own. An invalid
    // colour returns earlier and leaves the previous text colour in force.
    dc_->SetTextForeground(colour);
}

void DCContext::SetOpacity(int /*percent*/) {}

// Styles other than italic and weights other than bold are reduced to normal, and a point size
// below 1 becomes 1.
void DCContext::SetFont(const wxString& face, int pointSize, int style, int weight,
                        bool underline)
{
    // The registry knows the client's private faces and falls back to the
    // default font for a face that is not installed.
    const wxFont font = CreateFontOrDefault(pointSize > 0 ? pointSize : 1, wxFONTFAMILY_DEFAULT,
                                            style == wxFONTSTYLE_ITALIC ? wxFONTSTYLE_ITALIC
                                                                        : wxFONTSTYLE_NORMAL,
                                            weight == wxFONTWEIGHT_BOLD ? wxFONTWEIGHT_BOLD
                                                                        : wxFONTWEIGHT_NORMAL,
                                            underline, face);
    if (font.IsOk())
        dc_->SetFont(font);
}

void DCContext::SetPen(const wxPen& pen) { dc_->SetPen(pen); }

void DCContext::SetBrush(const wxBrush& brush)
{
    dc_->SetBrush(brush);
    if (brush.IsOk())
        dc_->SetTextForeground(brush.GetColour());
}

void DCContext::SetFont(const wxFont& font) { dc_->SetFont(font); }

// Saves the matrix alone; pen, brush, font and clipping are not restored by PopMatrix.
void DCContext::PushMatrix() { stack_.push_back(matrix_); }

void DCContext::PopMatrix()
{
    // A pop without a matching push leaves the current matrix as it is.
    if (stack_.empty())
        return;
    matrix_ = stack_.back();
    stack_.pop_back();
}

void DCContext::Rotate(double angle, const wxPoint& centre)
{
    matrix_.Translate(centre.x, centre.y);
    matrix_.Rotate(angle);
    // Converted to double before the sign changes, since negating the smallest int would overflow.
    matrix_.Translate(-double(centre.x), -double(centre.y));
}

// Maps the point and its neighbour one unit to the right and measures the direction between the
// two images. With y pointing down, atan2 counts clockwise, while DrawRotatedText wants
// counter-clockwise angles, hence the reversal: -pi/2 becomes pi/2, and pi/2 becomes 3pi/2. The
// result is in radians.
double DCContext::GetRotation(const wxPoint& at)
{
    const wxRealPoint a = matrix_.Map(at.x, at.y);
    const wxRealPoint b = matrix_.Map(at.x + 1.0, at.y);
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    if (theta < 0)
        return -theta;
    if (theta > 0)
        return 2 * M_PI - theta;
    return 0.0;
}

void DCContext::Translate(int dx, int dy) { matrix_.Translate(dx, dy); }

void DCContext::Scale(double sx, double sy) { matrix_.Scale(sx, sy); }

void DCContext::ResetMatrix() { matrix_ = AffineTransformation(); }

void DCContext::SetClippingRect(const wxRect& rect)
{
    // All four corners are mapped, not just two, so that a rotated rectangle clips as the rotated
    // quadrilateral and not as an upright box.
    wxPoint corners[4] = {
        TransformPoint(wxPoint(rect.x, rect.y)),
        TransformPoint(wxPoint(rect.x + rect.width, rect.y)),
        TransformPoint(wxPoint(rect.x + rect.width, rect.y + rect.height)),
        TransformPoint(wxPoint(rect.x, rect.y + rect.height)),
    };
    // The region below is given in device coordinates, so the DC's own origin and scale must be
    // applied here. The drawing calls pass logical coordinates and leave that to the DC.
    for (wxPoint& p : corners)
        p = wxPoint(dc_->LogicalToDeviceX(p.x), dc_->LogicalToDeviceY(p.y));
    // The toolkit intersects a new clipping region with the one in force.
    dc_->SetDeviceClippingRegion(wxRegion(4, corners, wxODDEVEN_RULE));
}

// Removes the whole clipping region, not only the rectangle set last.
void DCContext::ResetClipping() { dc_->DestroyClippingRegion(); }

void DCContext::GetTextExtent(const wxString& text, int* width, int* height)
{
    wxCoord w = 0, h = 0;
    dc_->GetTextExtent(text, &w, &h);
    // Either pointer may be null when the caller needs one measure only.
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void DCContext::GetPartialTextExtents(const wxString& text, wxArrayInt& widths)
{
    dc_->GetPartialTextExtents(text, widths);
}

void DCContext::Clear(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    dc_->SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc_->Clear();
}

void DCContext::DrawPoint(const wxPoint& p) { dc_->DrawPoint(TransformPoint(p)); }

void DCContext::DrawPoints(const wxPoint* points, int count)
{
    for (int i = 0; points && i < count; ++i)
        DrawPoint(points[i]);
}

void DCContext::DrawPoints(const PointList& points)
{
    for (const wxPoint* p : points)
        DrawPoint(*p);
}

void DCContext::DrawPoints(const RealPointList& points)
{
    for (const wxRealPoint* p : points)
        DrawPoint(wxPoint(RoundToPixel(p->x), RoundToPixel(p->y)));
}

void DCContext::DrawRectangle(const wxRect& rect)
{
    const wxPen& pen = dc_->GetPen();
    // A missing pen counts as transparent, so the rectangle then keeps its full width and height.
    const bool transparent = !pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT;
    wxPoint corners[4];
    GetRectangleCorners(rect, transparent, corners);
    DrawPolygon(corners, 4);
}

void DCContext::DrawLine(const wxPoint& from, const wxPoint& to)
{
    dc_->DrawLine(TransformPoint(from), TransformPoint(to));
}

void DCContext::MapPoints(const wxPoint* points, int count)
{
    // Clearing usually keeps the buffer's memory for the next outline. The points last only until
    // the next MapPoints call, so they must be drawn straight away. A null array leaves the buffer
    // empty, and nothing is drawn.
    mapped_.clear();
    for (int i = 0; points && i < count; ++i)
        mapped_.push_back(TransformPoint(points[i]));
}

void DCContext::MapPoints(const PointList& points)
{
    mapped_.clear();
    for (const wxPoint* p : points)
        mapped_.push_back(TransformPoint(*p));
}

void DCContext::MapPoints(const RealPointList& points)
{
    mapped_.clear();
    // Rounded once before the mapping and again after it, so a scale enlarges the rounded point:
    // 0.6 under a scale of 10 lands at 10.
    for (const wxRealPoint* p : points)
        mapped_.push_back(TransformPoint(wxPoint(RoundToPixel(p->x), RoundToPixel(p->y))));
}

void DCContext::DrawMappedLines()
{
    if (mapped_.empty())
        return;
    dc_->DrawLines(int(mapped_.size()), mapped_.data());
}

void DCContext::DrawMappedPolygon()
{
    if (mapped_.empty())
        return;
    // With the odd-even rule, areas that a self-crossing outline encloses twice stay unfilled.
    dc_->DrawPolygon(int(mapped_.size()), mapped_.data(), 0, 0, wxODDEVEN_RULE);
}

void DCContext::DrawLines(const wxPoint* points, int count)
{
    MapPoints(points, count);
    DrawMappedLines();
}

void DCContext::DrawLines(const PointList& points)
{
    MapPoints(points);
    DrawMappedLines();
}

void DCContext::DrawLines(const RealPointList& points)
{
    MapPoints(points);
    DrawMappedLines();
}

void DCContext::DrawText(const wxPoint& at, const wxString& text)
{
    // DrawRotatedText turns the text about its top-left corner, so mapping that one point and
    // passing the angle is enough. A scale in the matrix moves the text but does not change the
    // font size.
    const double degrees = GetRotation(at) * 180.0 / M_PI;
    dc_->DrawRotatedText(text, TransformPoint(at), degrees);
}

void DCContext::DrawPolygon(const wxPoint* points, int count)
{
    MapPoints(points, count);
    DrawMappedPolygon();
}

void DCContext::DrawPolygon(const PointList& points)
{
    MapPoints(points);
    DrawMappedPolygon();
}

void DCContext::DrawPolygon(const RealPointList& points)
{
    MapPoints(points);
    DrawMappedPolygon();
}

void DCContext::FillShape(Shape* shape, const wxRect& rect)
{
    if (!shape)
        return;
    const std::unique_ptr<PointList> outline = shape->GetOutline(rect);
    DrawPolygon(*outline);
}

// The DC draws outline and interior in one call, so the current pen and brush decide what appears;
// a border alone needs a transparent brush.
void DCContext::DrawShapeBorder(Shape* shape, const wxRect& rect) { FillShape(shape, rect); }

void DCContext::DrawGraphic(Graphic* /*graphic*/, const wxRect& /*rect*/) {}

void DCContext::DrawGraphicTinted(Graphic* /*graphic*/, const wxRect& /*rect*/) {}

void DCContext::DrawImage(const wxPoint& at, const wxImage& image)
{
    if (!image.IsOk())
        return;
    dc_->DrawBitmap(wxBitmap(image, wxBITMAP_SCREEN_DEPTH), at, true);
}

void DCContext::DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                               const wxRect& destination)
{
    wxCHECK_RET(wxIsMainThread(), "image boxes are drawn on the GUI thread only");
    if (!proxy || destination.width <= 0 || destination.height <= 0)
        return;
    const double degrees = GetRotation(destination.GetTopLeft()) * 180.0 / M_PI;
    // The proxy takes whole degrees, so 29.6 is drawn as 30.
    proxy->SetAngle(RoundToPixel(degrees));
    // In the destination's own frame: the offset the proxy reports is then
    // relative to the destination's top-left corner.
    proxy->SetCentre(GetRectCentre(wxRect(wxPoint(0, 0), destination.GetSize())));
    // Angle and centre are state kept in the proxy, so both are set before the bitmap is
    // requested, and the offset is read only after that.
    const BitmapPtr bitmap = proxy->GetSubBitmap(source, destination.GetSize());
    if (!bitmap || !bitmap->IsOk())
        return;
    const wxPoint offset = proxy->GetRotationOffset();
    dc_->DrawBitmap(*bitmap, destination.x + offset.x, destination.y + offset.y, true);
}
