/*
 * Keeps the crop in two forms, crop_ in picture pixels and screenCrop_ in panel pixels, and
 * converts between them. The setters for the picture and the crop change crop_, and Layout then
 * derives the picture's place, the screen limits and screenCrop_ from it. During a drag only the
 * screen form changes: Release converts it back into crop_, while Cancel lays out again from the
 * untouched crop_. A full Layout in the middle of a drag therefore discards the drag's progress.
 */
#include "dialogs/CropGeometry.h"

#include "foundation/Arithmetic.h"
#include "render/RectHelpers.h"

#include <algorithm>
#include <cmath>

// The minimum and the crop must be set before Layout, which reads both. Layout reuses the last
// client area, which is empty until a caller has supplied one.
void CropGeometry::Reset(const wxSize& picture, const wxSize& box)
{
    box_ = wxRect(wxPoint(0, 0), box);
    picture_ = wxRect(wxPoint(0, 0), picture);
    UpdateMinCrop();
    ResetCrop();
    Layout(client_);
}

void CropGeometry::SetPictureSize(const wxSize& picture)
{
    // The minimum crop depends only on box and scaling, so it needs no update here.
    picture_ = wxRect(wxPoint(0, 0), picture);
    ResetCrop();
    Layout(client_);
}

void CropGeometry::SetMaxScaling(int scaling)
{
    maxScaling_ = std::max(0, scaling);
    // The screen minimum keeps its former value until the next Layout.
    UpdateMinCrop();
}

void CropGeometry::SetBoxSize(const wxSize& box)
{
    // Read before box_ is replaced, as the zoom is kept by the ratio of the two widths: a crop 300
    // wide becomes 450 when the box grows from 100 to 150.
    const int oldWidth = box_.width;
    box_ = wxRect(wxPoint(0, 0), box);
    UpdateMinCrop();
    // An empty box has no ratio: the crop stays as it was until the box has
    // a size again, so the user's crop is never replaced by one of nothing.
    if (!IsUsable())
        return;
    wxRect fitted;
    FitRect(box_, picture_, &fitted, wxALIGN_CENTER);
    // Only the size is taken from the centred fit; the crop keeps its own position.
    maxCrop_ = fitted.GetSize();
    wxRect crop = crop_;
    if (oldWidth > 0)
        crop.width = MulDivRound(crop.width, box_.width, oldWidth);
    SetCropRect(crop);
}

void CropGeometry::SetCropRect(const wxRect& crop)
{
    // Without a usable box the height cannot be derived, since that divides by the box width, so
    // the rectangle is stored unchanged.
    if (!IsUsable()) {
        crop_ = crop;
        Layout(client_);
        return;
    }
    int width = crop.width;
    // Book files may hold a negative width; it means as little as 0 does.
    if (width <= 0 || width >= maxCrop_.x)
        width = maxCrop_.x;
    // Box 300 x 200 and width 150 give height 100. The limit catches a height that rounding lifts
    // above the maximum.
    const int height = std::min(MulDivRound(width, box_.height, box_.width), maxCrop_.y);
    int x = crop.x;
    int y = crop.y;
    if (x + width > picture_.width)
        x = picture_.width - width;
    if (y + height > picture_.height)
        y = picture_.height - height;
    crop_ = wxRect(x, y, width, height);
    Layout(client_);
}

void CropGeometry::Layout(const wxRect& client, bool limitsOnly)
{
    // Remembered so that the other methods can lay out again without asking for the panel's size.
    client_ = client;
    const wxRect container(client.x, client.y + kInset, std::max(0, client.width),
                           std::max(0, client.height - 2 * kInset));
    // The scale is screen pixels per picture pixel.
    const double scale = FitRect(picture_, container, &display_, wxALIGN_CENTER);

    const wxSize ratio = RatioSize();
    if (ratio.x > ratio.y)
        screenMax_ = wxSize(display_.width, MulDivRound(display_.width, ratio.y, ratio.x));
    else
        screenMax_ = wxSize(MulDivRound(display_.height, ratio.x, ratio.y), display_.height);

    // The extra pixel makes up for rounding down, so the screen minimum is always larger than the
    // exact scaled value: 50 at scale 0.25 is 12.5 and gives 14.
    minScreenCrop_ = wxSize(int(std::lround(minCrop_.x * scale)) + 1,
                            int(std::lround(minCrop_.y * scale)) + 1);
    // A minimum larger than the largest screen crop is lowered to it along the ratio; the second
    // check works on the result of the first.
    if (screenMax_.x < minScreenCrop_.x)
        minScreenCrop_ = wxSize(screenMax_.x, MulDivRound(screenMax_.x, ratio.y, ratio.x));
    if (screenMax_.y < minScreenCrop_.y)
        minScreenCrop_ = wxSize(MulDivRound(screenMax_.y, ratio.x, ratio.y), screenMax_.y);

    // Drag stops here because screenCrop_ then holds the only record of its progress.
    if (limitsOnly)
        return;
    ScaleRect(crop_, scale, &screenCrop_);
    if (screenMax_.x < screenCrop_.width || screenMax_.y < screenCrop_.height)
        screenCrop_.SetSize(screenMax_);
    // The scaled crop is relative to the picture's corner, so the picture's place on the panel is
    // added last.
    screenCrop_.Offset(display_.GetPosition());
}

int CropGeometry::GetFrameRect(wxRect* outer) const
{
    // A border of 6 on a box 300 wide, with a screen crop 200 wide, gives 4.
    const int thickness =
        std::max(2, MulDivRound(borderWidth_, screenCrop_.width, box_.width));
    if (outer)
        *outer = wxRect(screenCrop_).Inflate(thickness);
    return thickness;
}

// The bands are measured inwards from the outer frame edge: with a frame 2 pixels thick, a band
// covers the frame and 6 pixels of the crop.
CropGeometry::DragMode CropGeometry::ModeAt(const wxPoint& at) const
{
    wxRect outer;
    GetFrameRect(&outer);
    if (!IsUsable() || !outer.Contains(at))
        return kNone;
    if (maxScaling_ == 0)
        return kMove;
    // Top and bottom come first, so a corner resizes vertically.
    if (at.y - outer.y < kEdgeBand)
        return kTop;
    if (outer.y + outer.height - at.y < kEdgeBand)
        return kBottom;
    if (at.x - outer.x < kEdgeBand)
        return kLeft;
    if (outer.x + outer.width - at.x < kEdgeBand)
        return kRight;
    return kMove;
}

// Uses the same ModeAt as Press, so the pointer matches the drag that a press would begin.
CropGeometry::Pointer CropGeometry::PointerAt(const wxPoint& at) const
{
    switch (ModeAt(at)) {
    case kNone:
        return kArrow;
    case kTop:
    case kBottom:
        return kVertical;
    case kLeft:
    case kRight:
        return kHorizontal;
    case kMove:
        break;
    }
    return kMovePointer;
}

bool CropGeometry::Press(const wxPoint& at)
{
    // A second press during a drag is refused, which keeps the first grab offset valid.
    if (dragMode_ != kNone || display_.IsEmpty())
        return false;
    const DragMode mode = ModeAt(at);
    if (mode == kNone)
        return false;
    dragMode_ = mode;
    // The offset turns later pointer positions into the new top-left corner
    // (moving, top, left) or bottom-right corner (bottom, right) of the
    // screen crop, relative to the display.
    grab_ = wxPoint(at.x + display_.x - screenCrop_.x, at.y + display_.y - screenCrop_.y);
    // Display x 10, crop x 60, width 100, press at 158: the offset is 108 - 100 = 8. Dragging to
    // 178 gives 170, hence width 170 + 10 - 60 = 120, 20 more like the pointer.
    if (mode == kBottom || mode == kRight)
        grab_ -= wxPoint(screenCrop_.width, screenCrop_.height);
    return true;
}

void CropGeometry::Drag(const wxPoint& at)
{
    // Clamping to the display lets the pointer leave the panel without carrying the edge outside
    // the picture.
    const int px = std::clamp(at.x - grab_.x, 0, std::max(0, display_.width));
    const int py = std::clamp(at.y - grab_.y, 0, std::max(0, display_.height));
    wxRect& c = screenCrop_;
    const wxRect& d = display_;
    switch (dragMode_) {
    case kNone:
        return;
    case kMove:
        c.x = std::min(d.x + px, d.x + d.width - c.width);
        c.y = std::min(d.y + py, d.y + d.height - c.height);
        break;
    case kTop: {
        // Resizing keeps the top-left corner, so the bottom is saved first and y is derived from
        // the height actually reached, which may differ from the one requested.
        const int bottom = c.y + c.height;
        ResizeVertically(std::max(minScreenCrop_.y, bottom - d.y - py));
        c.y = bottom - c.height;
        break;
    }
    case kBottom:
        ResizeVertically(std::max(minScreenCrop_.y, py + d.y - c.y));
        break;
    case kLeft: {
        const int right = c.x + c.width;
        ResizeHorizontally(std::max(minScreenCrop_.x, right - d.x - px));
        c.x = right - c.width;
        break;
    }
    case kRight:
        ResizeHorizontally(std::max(minScreenCrop_.x, px + d.x - c.x));
        break;
    }
    Layout(client_, true);
}

// A new height for the screen crop; the width follows, but stops growing at
// the display's right edge.
void CropGeometry::ResizeVertically(int height)
{
    // RatioSize has no zero side, so it can serve as a divisor here.
    const wxSize ratio = RatioSize();
    int width = MulDivRound(height, ratio.x, ratio.y);
    // Ratio 3:2 and height 200 ask for width 300; with room for 240 the height drops to 160, which
    // keeps the ratio.
    const int room = display_.x + display_.width - screenCrop_.x;
    if (width > room) {
        width = room;
        height = MulDivRound(width, ratio.y, ratio.x);
    }
    screenCrop_.SetSize(wxSize(width, height));
}

// A new width; the height follows but stops growing at the display's bottom.
void CropGeometry::ResizeHorizontally(int width)
{
    const wxSize ratio = RatioSize();
    int height = MulDivRound(width, ratio.y, ratio.x);
    // Room is counted from the crop's present top, which stays fixed while a left or right edge is
    // dragged.
    const int room = display_.y + display_.height - screenCrop_.y;
    if (height > room) {
        height = room;
        width = MulDivRound(height, ratio.x, ratio.y);
    }
    screenCrop_.SetSize(wxSize(width, height));
}

bool CropGeometry::Release()
{
    if (dragMode_ == kNone)
        return false;
    dragMode_ = kNone;
    // Picture pixels per screen pixel, the reverse of the scale in Layout: at 4, a crop 50 pixels
    // from the display's left and 100 wide becomes x 200, width 400.
    const double f = FitRect(display_, picture_, nullptr, 0);
    const wxRect& c = screenCrop_;
    crop_.x = std::max(0, int(std::lround((c.x - display_.x) * f)));
    crop_.y = std::max(0, int(std::lround((c.y - display_.y) * f)));
    crop_.width = std::min(picture_.width, int(std::lround(c.width * f)));
    crop_.height = std::min(picture_.height, int(std::lround(c.height * f)));
    // Redraws the screen crop from the rounded picture values, so both forms agree again.
    Layout(client_);
    return true;
}

bool CropGeometry::Cancel()
{
    if (dragMode_ == kNone)
        return false;
    dragMode_ = kNone;
    Layout(client_);
    return true;
}

bool CropGeometry::IsUsable() const
{
    return box_.width > 0 && box_.height > 0 && picture_.width > 0 && picture_.height > 0;
}

wxSize CropGeometry::RatioSize() const
{
    if (minCrop_.x > 0 && minCrop_.y > 0)
        return minCrop_;
    if (box_.width > 0 && box_.height > 0)
        return box_.GetSize();
    // Gives Layout a non-zero divisor even while the box is empty.
    return wxSize(1, 1);
}

void CropGeometry::ResetCrop()
{
    // Box 300 x 200 in a picture of 1000 x 1000 gives a crop of 1000 x 667.
    FitRect(box_, picture_, &crop_, wxALIGN_CENTER);
    maxCrop_ = crop_.GetSize();
}

void CropGeometry::UpdateMinCrop()
{
    if (maxScaling_ > 0)
        minCrop_ = wxSize(box_.width / maxScaling_, box_.height / maxScaling_);
    else
        minCrop_ = box_.GetSize();
}
