// The interactive picture of the image and background dialog: the element's
// picture turned, mirrored, coloured and at its opacity, with the crop
// rectangle over it, which the user moves by dragging inside it and resizes
// by dragging an edge. It previews the box's border as a frame, the outline
// of a frame shape and the inner edge of a fade.
//
// It works on its own copy of the picture's handle, so nothing in the book
// changes; the dialog reads rotation, mirror, effect and crop back when it
// builds its command. Every finished drag posts one EVT_CROP_CHANGED (the
// panel's id, the panel as object), handled after the mouse handler returned.
// The numbers live in CropGeometry.
#pragma once

#include "controls/CustomPanel.h"
#include "dialogs/CropGeometry.h"
#include "foundation/RefPtr.h"

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <memory>

class ColorEffect;
class Gradient;
class ImageMirror;
class ImageRotation;
class OffscreenBuffer;
class RotatedImageProxy;
class Shape;
class TransformedImageProxy;
class wxDC;

class CropBox : public CustomPanel {
public:
    // Copies `picture` (rotation, mirror and a clone of its effect); the crop
    // starts as the largest centred rectangle of the box's ratio.
    CropBox(RotatedImageProxy* picture, const wxSize& boxSize, GuiStyle* style,
            wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize,
            const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~CropBox() override;

    // The format's maximum scaling; 0 allows moving only. No relayout.
    void SetMaxScaling(int scaling);
    // Keeps the zoom (a thicker border shrinks the crop in the same ratio).
    void SetBoxSize(const wxSize& size);
    // Picture pixels; the height is ignored (the box ratio gives it).
    void SetCropRect(const wxRect& crop);
    // Null for none. Rotating resets the crop; mirroring keeps its numbers.
    void SetRotation(ImageRotation* rotation);
    void SetMirror(ImageMirror* mirror);
    void SetColorEffect(std::unique_ptr<ColorEffect> effect);
    void SetShape(Shape* shape);
    void SetGradient(Gradient* gradient);
    // An invalid colour is ignored. Shown at the next repaint.
    void SetFrameColour(const wxColour& colour);
    // Document pixels; shown at the next repaint.
    void SetBorderWidth(int width);
    // Percent; shown at the next repaint.
    void SetOpacity(int percent);

    wxRect GetCropRect() const { return geometry_.GetCropRect(); }
    ImageRotation* GetRotation() const;
    ImageMirror* GetMirror() const;
    // Still owned by the picture.
    const ColorEffect* GetColorEffect() const;
    Shape* GetShape() const { return shape_; }
    Gradient* GetGradient() const { return gradient_; }
    // The frame's thickness; `outer` gets the frame (panel pixels).
    int GetFrameRect(wxRect* outer) const { return geometry_.GetFrameRect(outer); }

    const CropGeometry& GetGeometry() const { return geometry_; }
    // The back buffer of the client size and the offscreen picture, for
    // checks that painting reuses them.
    const wxBitmap* GetPaintBitmap() const { return paintBitmap_.get(); }
    const OffscreenBuffer& GetOffscreenBuffer() const { return *buffer_; }

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    void Relayout();
    void Draw(wxDC& dc);
    void DrawPicture(wxDC& dc, int thickness, const wxRect& outer);
    void DrawBands(wxDC& dc, const wxRect& rect, int thickness);
    void DrawHandles(wxDC& dc, const wxRect& outer);

    std::unique_ptr<OffscreenBuffer> buffer_;
    std::unique_ptr<wxBitmap> paintBitmap_;
    RefPtr<RotatedImageProxy> picture_;
    RefPtr<TransformedImageProxy> display_;
    Shape* shape_ = nullptr;
    Gradient* gradient_ = nullptr;
    CropGeometry geometry_;
    wxColour frameColour_{255, 0, 0};
    int opacity_ = 100;

    wxDECLARE_EVENT_TABLE();
};
