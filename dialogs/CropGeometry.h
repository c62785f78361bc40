// The numbers behind the crop box: which part of a picture an image box shows
// (the crop, in picture pixels), where the picture and the crop lie on the
// panel, and how a drag with the mouse moves or resizes the crop. The crop
// always has the box's aspect ratio and is never smaller than the box size
// divided by the format's maximum scaling. CropBox owns one and turns its
// mouse events into Press / Drag / Release / Cancel; no window is needed, so
// all of it is tested headless.
//
// Use: set picture and box size (Reset), the maximum scaling, then the crop;
// Layout with the panel's client area whenever it changes. A drag is
// Press (true when it starts), any number of Drag, then Release (the crop in
// picture pixels changes only here) or Cancel (the drag is dropped).
//
// A box or picture with an empty side (a border as wide as the box, a picture
// that did not load) is "unusable": the crop stays as it was set, presses are
// refused and no frame is shown.
#pragma once

#include <wx/gdicmn.h>

class CropGeometry {
public:
    enum DragMode { kNone = 0, kMove = 1, kTop = 2, kLeft = 3, kBottom = 4, kRight = 5 };
    // The pointer a position asks for.
    enum Pointer { kArrow, kMovePointer, kVertical, kHorizontal };
    // Width of the bands along the frame's edges that resize instead of move.
    static constexpr int kEdgeBand = 8;
    // Space kept free above and below the picture on the panel.
    static constexpr int kInset = 10;

    // Picture and box size; the crop becomes the largest centred rectangle of
    // the box's ratio, which is also the maximum crop. No layout.
    void Reset(const wxSize& picture, const wxSize& box);
    // The picture turned by a quarter: new picture size, crop reset as in Reset.
    void SetPictureSize(const wxSize& picture);
    // Minimum crop := box size divided by `scaling` per direction (the box
    // size for 0 or less, when only moving is possible). No layout.
    void SetMaxScaling(int scaling);
    // Keeps the zoom: the crop width scales by new over old box width.
    void SetBoxSize(const wxSize& box);
    // x, y and width of `crop` (its height follows the box ratio); a width of
    // 0 or above the maximum gives the maximum; pulled back inside at the
    // right and bottom (a negative origin stays).
    void SetCropRect(const wxRect& crop);
    // Places the picture in `client` (less the insets) and the screen crop
    // over it; with `limitsOnly` only the screen limits are recomputed.
    void Layout(const wxRect& client, bool limitsOnly = false);

    // The frame around the screen crop (`outer`, may be null) and its
    // thickness: the border scaled to the screen crop, at least 2 pixels.
    int GetFrameRect(wxRect* outer) const;
    Pointer PointerAt(const wxPoint& at) const;

    // Starts a drag at `at` when none runs, the box is usable and `at` lies
    // in the frame; false otherwise.
    bool Press(const wxPoint& at);
    // Moves the dragged edge or the whole crop towards `at`, within the
    // display and never below the minimum screen crop.
    void Drag(const wxPoint& at);
    // Ends the drag and converts the screen crop into picture pixels; false
    // when no drag ran.
    bool Release();
    // Drops a running drag: the screen crop returns to the crop; false when
    // no drag ran.
    bool Cancel();

    bool IsUsable() const;
    bool IsDragging() const { return dragMode_ != kNone; }
    DragMode GetDragMode() const { return dragMode_; }
    int GetMaxScaling() const { return maxScaling_; }
    void SetBorderWidth(int width) { borderWidth_ = width; }
    int GetBorderWidth() const { return borderWidth_; }

    const wxRect& GetCropRect() const { return crop_; }
    const wxRect& GetBoxRect() const { return box_; }
    const wxRect& GetPictureRect() const { return picture_; }
    const wxRect& GetScreenCrop() const { return screenCrop_; }
    const wxRect& GetDisplayRect() const { return display_; }
    const wxSize& GetMinCropSize() const { return minCrop_; }
    const wxSize& GetMaxCropSize() const { return maxCrop_; }
    const wxSize& GetMinScreenCropSize() const { return minScreenCrop_; }
    // The largest screen crop (L, N) of the last layout.
    const wxSize& GetScreenMaxSize() const { return screenMax_; }

private:
    // The sides whose ratio resizing keeps: the minimum crop, or the box
    // where the box is smaller than the scaling (the minimum has a side 0).
    wxSize RatioSize() const;
    // What a press at `at` would drag; kNone outside the frame.
    DragMode ModeAt(const wxPoint& at) const;
    void ResetCrop();
    void UpdateMinCrop();
    void ApplyLimits();
    void ResizeVertically(int height);
    void ResizeHorizontally(int width);

    wxRect box_{0, 0, 0, 0};
    wxRect picture_{0, 0, 0, 0};
    wxRect crop_{0, 0, 0, 0};
    wxRect screenCrop_{0, 0, 0, 0};
    wxRect display_{0, 0, 0, 0};
    wxRect client_{0, 0, 0, 0};
    wxPoint grab_{0, 0};
    DragMode dragMode_ = kNone;
    int maxScaling_ = 0;
    wxSize minCrop_{0, 0};
    wxSize minScreenCrop_{0, 0};
    wxSize maxCrop_{0, 0};
    wxSize screenMax_{0, 0};
    int borderWidth_ = 0;
};
