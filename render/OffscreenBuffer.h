// One RGB image and the anti-aliased context that draws into it, kept for a
// rectangle while the rectangle stays the same. Views paint through it:
//
//   AGGContext* context = buffer.GetContext(visibleRect, dc.GetBackground().GetColour());
//   ... render into context (in visibleRect's coordinates) ...
//   buffer.DrawTo(dc);
//
// A repaint of the same rectangle reuses image and context as the last
// paint left them (nothing is refilled, nothing allocated). GUI thread only.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>

class AGGContext;
class wxDC;

class OffscreenBuffer {
public:
    OffscreenBuffer();
    ~OffscreenBuffer();
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    // The context for rect. With the rectangle of the last call the held
    // context comes back untouched: its image keeps what was drawn, the
    // background is not used, the matrix is as its last user left it.
    // Otherwise a new image of rect's size is filled with background (black
    // for an invalid colour) and a new context on it is translated so that
    // callers draw in rect's coordinates. The buffer keeps ownership; the
    // context lives until the next GetContext with another rectangle, Clear
    // or the buffer's end.
    // `scale` is the display's pixels per unit of rect (the window's content
    // scale factor): the image then has rect's size times scale, the
    // context enlarges by it (SetDeviceScale too), and DrawTo hands the
    // toolkit the image at that scale, so that a doubled display gets its
    // own pixels, not enlarged ones.
    AGGContext* GetContext(const wxRect& rect, const wxColour& background, double scale = 1.0);
    // Draws the image at the rectangle's position; nothing without one.
    void DrawTo(wxDC& dc);
    // Drops image and context.
    void Clear();

    // The image of the last GetContext, or null.
    const wxImage* GetImage() const { return image_.get(); }
    const wxRect& GetArea() const { return area_; }
    double GetScale() const { return scale_; }

private:
    wxRect area_{0, 0, 0, 0};
    double scale_ = 1.0;
    std::unique_ptr<wxImage> image_;
    std::unique_ptr<AGGContext> context_;
};
