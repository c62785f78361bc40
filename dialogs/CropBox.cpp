/*
 * Shows a picture with a crop frame that the user can drag, and reports the end of a drag with a
 * queued EVT_CROP_CHANGED. The geometry object holds the layout and the drag state: mouse handlers
 * feed it positions, setters feed it sizes, and painting reads the resulting rectangles back.
 * Rotation, mirroring and colour effect go to the box's own picture proxy, which the display proxy
 * wraps for drawing. A paint draws the picture first, then the frame, the fade edge and the
 * handles above it.
 */
#include "dialogs/CropBox.h"

#include "foundation/ProgramEvents.h"
#include "render/AGGContext.h"
#include "render/ColorEffect.h"
#include "render/Gradient.h"
#include "render/OffscreenBuffer.h"
#include "render/RotatedImageProxy.h"
#include "render/TransformedImageProxy.h"

#include <wx/cursor.h>
#include <wx/dcbuffer.h>

namespace {

constexpr int kHandleSize = 8;

} // namespace

wxBEGIN_EVENT_TABLE(CropBox, CustomPanel)
    EVT_LEFT_DOWN(CropBox::OnLeftDown)
    EVT_LEFT_UP(CropBox::OnLeftUp)
    EVT_MOTION(CropBox::OnMotion)
    EVT_SIZE(CropBox::OnSize)
    EVT_PAINT(CropBox::OnPaint)
    EVT_ERASE_BACKGROUND(CropBox::OnEraseBackground)
    EVT_MOUSE_CAPTURE_LOST(CropBox::OnCaptureLost)
wxEND_EVENT_TABLE()

CropBox::CropBox(RotatedImageProxy* picture, const wxSize& boxSize, GuiStyle* style,
                 wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                 const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name),
      buffer_(std::make_unique<OffscreenBuffer>()),
      picture_(RefPtr<RotatedImageProxy>::Adopt(new RotatedImageProxy(*picture))),
      display_(RefPtr<TransformedImageProxy>::Adopt(new TransformedImageProxy(picture_)))
{
    // GTK draws double-buffered already; every pixel comes from our own back
    // buffer, so the toolkit need not erase anything first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The size is read from the copy made in the initialiser list; later rotations, mirrors and
    // effects change that copy and not the proxy the caller passed.
    geometry_.Reset(picture_->GetSize(), boxSize);
    Relayout();
}

CropBox::~CropBox() = default;

void CropBox::SetMaxScaling(int scaling)
{
    geometry_.SetMaxScaling(scaling);
}

void CropBox::SetBoxSize(const wxSize& size)
{
    geometry_.SetBoxSize(size);
    Refresh();
}

void CropBox::SetCropRect(const wxRect& crop)
{
    geometry_.SetCropRect(crop);
    Refresh();
}

// A quarter turn swaps width and height, so the geometry must be given the new size after the
// rotation is set and before the repaint.
void CropBox::SetRotation(ImageRotation* rotation)
{
    picture_->SetRotation(rotation);
    geometry_.SetPictureSize(picture_->GetSize());
    Refresh();
}

void CropBox::SetMirror(ImageMirror* mirror)
{
    picture_->SetMirror(mirror);
    // Mirroring keeps width and height, so the picture size the geometry knows still holds and a
    // new layout is enough.
    Relayout();
    Refresh();
}

void CropBox::SetColorEffect(std::unique_ptr<ColorEffect> effect)
{
    picture_->SetColorEffect(std::move(effect));
    Refresh();
}

void CropBox::SetShape(Shape* shape)
{
    shape_ = shape;
    Refresh();
}

void CropBox::SetGradient(Gradient* gradient)
{
    gradient_ = gradient;
    Refresh();
}

void CropBox::SetFrameColour(const wxColour& colour)
{
    // An invalid colour leaves the former one in place. No repaint is requested here, so a new
    // colour shows with the next one.
    if (colour.IsOk())
        frameColour_ = colour;
}

void CropBox::SetBorderWidth(int width)
{
    geometry_.SetBorderWidth(width);
}

void CropBox::SetOpacity(int percent)
{
    opacity_ = percent;
}

ImageRotation* CropBox::GetRotation() const
{
    return picture_->GetRotation();
}

ImageMirror* CropBox::GetMirror() const
{
    return picture_->GetMirror();
}

const ColorEffect* CropBox::GetColorEffect() const
{
    return picture_->GetColorEffect();
}

void CropBox::Relayout()
{
    geometry_.Layout(wxRect(GetClientAreaOrigin(), GetClientSize()));
}

void CropBox::OnLeftDown(wxMouseEvent& event)
{
    // Press tells whether the click began a drag. The capture keeps motion and release coming when
    // the pointer leaves the window.
    if (geometry_.Press(event.GetPosition()))
        CaptureMouse();
    event.Skip();
}

void CropBox::OnLeftUp(wxMouseEvent& event)
{
    if (geometry_.IsDragging()) {
        // wxWidgets asserts when a window releases a mouse it has not captured, hence the check.
        if (HasCapture())
            ReleaseMouse();
        geometry_.Release();
        wxCommandEvent changed(EVT_CROP_CHANGED, GetId());
        changed.SetEventObject(this);
        // Queued rather than sent, so the receiver runs after this handler is done and finds the
        // drag already ended.
        GetEventHandler()->AddPendingEvent(changed);
        Refresh();
    }
    event.Skip();
}

void CropBox::OnMotion(wxMouseEvent& event)
{
    if (geometry_.IsDragging()) {
        geometry_.Drag(event.GetPosition());
        Refresh();
        return;
    }
    // Indexed by the value PointerAt answers, so the sequence must match its results: arrow, move,
    // north-south, west-east.
    static const wxStockCursor kCursors[] = {wxCURSOR_ARROW, wxCURSOR_SIZING, wxCURSOR_SIZENS,
                                             wxCURSOR_SIZEWE};
    SetCursor(wxCursor(kCursors[geometry_.PointerAt(event.GetPosition())]));
}

void CropBox::OnSize(wxSizeEvent& event)
{
    // The layout depends on the client area and has to be renewed before the repaint reads it.
    Relayout();
    Refresh();
    event.Skip();
}

void CropBox::OnEraseBackground(wxEraseEvent&) {}

// Consumed, not passed on: the toolkit asserts when a lost capture stays
// unhandled. The drag is dropped and nothing is reported.
void CropBox::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (geometry_.Cancel())
        Refresh();
}

void CropBox::OnPaint(wxPaintEvent&)
{
    const wxSize client = GetClientSize();
    // The bitmap is kept between paints and replaced when the window size differs. Each side is at
    // least 1, because a bitmap of size 0 is not valid.
    if (!paintBitmap_ || paintBitmap_->GetSize() != client)
        paintBitmap_ = std::make_unique<wxBitmap>(std::max(1, client.x), std::max(1, client.y));
    wxBufferedPaintDC dc(this, *paintBitmap_);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    Draw(dc);
}

void CropBox::Draw(wxDC& dc)
{
    wxRect outer;
    // Fills `outer` and answers the band thickness; the picture step needs both, as it may draw
    // the outline of a shape.
    const int thickness = geometry_.GetFrameRect(&outer);
    DrawPicture(dc, thickness, outer);
    // A box or picture without size has no crop to show or drag.
    if (!geometry_.IsUsable())
        return;
    // Without a pen the filled rectangles cover exactly the given size. Pen and brush stay set for
    // both calls of DrawBands.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(frameColour_));
    DrawBands(dc, outer, thickness);
    if (gradient_) {
        // The fade's inner edge: a tenth of the frame in from each faded side.
        const int sides = gradient_->GetSides();
        // For a frame at (10, 10) of 200 x 100, dx is 20 and dy is 10. A fade on the left and the
        // bottom gives x 30, width 180, y 10 and height 90; a left or top fade must move the
        // origin as well as shrink the size.
        const int dx = outer.width / 10;
        const int dy = outer.height / 10;
        wxRect fade = outer;
        if (sides & Gradient::kLeft) {
            fade.x += dx;
            fade.width -= dx;
        }
        if (sides & Gradient::kRight)
            fade.width -= dx;
        if (sides & Gradient::kTop) {
            fade.y += dy;
            fade.height -= dy;
        }
        if (sides & Gradient::kBottom)
            fade.height -= dy;
        DrawBands(dc, fade, thickness);
    }
    // Last, so that the handles lie above the bands; it sets a pen and brush of its own.
    DrawHandles(dc, outer);
}

void CropBox::DrawPicture(wxDC& dc, int thickness, const wxRect& outer)
{
    const wxRect& area = geometry_.GetDisplayRect();
    if (area.IsEmpty())
        return;
    // The buffer covers just the display area, and a white ground shows through where the opacity
    // is below 100.
    AGGContext* context = buffer_->GetContext(area, *wxWHITE);
    context->Clear(*wxWHITE);
    context->SetOpacity(opacity_);
    context->DrawImageProxy(display_.get(), geometry_.GetPictureRect(), area);
    // The shape needs a usable frame to be fitted into. Clipping to the display area keeps its
    // outline from being drawn outside.
    if (shape_ && geometry_.IsUsable()) {
        context->SetPen(frameColour_, unsigned(thickness), wxJOIN_BEVEL, wxCAP_BUTT);
        context->SetClippingRect(area);
        context->DrawShapeBorder(shape_, outer);
        context->ResetClipping();
    }
    buffer_->DrawTo(dc);
    // The buffer outlives this paint, so its context is put back to full opacity instead of
    // keeping the picture's value.
    context->SetOpacity(100);
}

// Four bands of `thickness` along the inside of `rect`.
void CropBox::DrawBands(wxDC& dc, const wxRect& rect, int thickness)
{
    // The lower and right bands start `thickness` before the far edge: with y 10, height 100 and
    // thickness 3, the lower band covers rows 107 to 109, the last three of the rectangle.
    dc.DrawRectangle(rect.x, rect.y, rect.width, thickness);
    dc.DrawRectangle(rect.x, rect.y, thickness, rect.height);
    dc.DrawRectangle(rect.x, rect.y + rect.height - thickness, rect.width, thickness);
    dc.DrawRectangle(rect.x + rect.width - thickness, rect.y, thickness, rect.height);
}

void CropBox::DrawHandles(wxDC& dc, const wxRect& outer)
{
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    const int left = outer.x;
    // Handles lie wholly inside the frame. With x 10, width 100 and handles of 8, left is 10,
    // middle is 10 + 92 / 2 = 56 and right is 102, which ends at the frame's last column, 109.
    const int middle = outer.x + (outer.width - kHandleSize) / 2;
    const int right = outer.x + outer.width - kHandleSize;
    const int top = outer.y;
    const int centre = outer.y + (outer.height - kHandleSize) / 2;
    const int bottom = outer.y + outer.height - kHandleSize;
    const wxPoint corners[] = {{left, top},      {middle, top},   {right, top},
                               {left, centre},   {right, centre}, {left, bottom},
                               {middle, bottom}, {right, bottom}};
    for (const wxPoint& at : corners)
        dc.DrawRectangle(at.x, at.y, kHandleSize, kHandleSize);
}
