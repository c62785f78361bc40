/*
 * Keeps a box's geometry in layout pixels and derives its drawn rectangle from the container's
 * scale. Place stores that rectangle and its centre, which the hit test and the drawing then rely
 * on, so it has to run again after a change of geometry. Changes of size or border width reach the
 * subclass through OnSizeChanged, and the subclass in turn decides whether Render shows an
 * outline, a warning band or nothing.
 */
#include "model/Element.h"

#include "foundation/Arithmetic.h"
#include "model/PrintableArea.h"
#include "render/BoundingBox.h"
#include "render/FontRegistry.h"
#include "render/RectHelpers.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"
#include "resources/Frame.h"

#include <algorithm>
#include <cmath>

namespace {

// Device pixels; the band keeps its width at every zoom.
constexpr int kWarningBand = 12;

// Made on first use on the GUI thread and kept for the run; deliberately
// never destroyed, so no font outlives the toolkit at exit.
TextBlock& WarningTextBlock()
{
    static TextBlock* block = [] {
        auto* made = new TextBlock;
        wxFont font = GetDefaultFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        made->SetFont(font);
        made->SetColour(wxColour(255, 255, 255));
        made->hAlign = TextBlock::kCentre;
        made->vAlign = TextBlock::kMiddle;
        return made;
    }();
    return *block;
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(Element, VisibleBookNode);

Element::Element(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height)
    : VisibleBookNode(root), x_(x), y_(y), width_(width), height_(height)
{
}

// A frame angle of 4294967206 is cast to -90 and kept as 270. Width and height take the same cast,
// so they can become negative too.
Element::Element(BookRoot* root, const Frame& frame)
    : VisibleBookNode(root), x_(frame.positionX), y_(frame.positionY),
      width_(int32_t(frame.width)), height_(int32_t(frame.height))
{
    // The layout file's "-90" arrives as its unsigned 32-bit image.
    transform_.SetAngle(int(int32_t(frame.angle)));
}

wxSize Element::GetInnerSize()
{
    // Computed in 64 bits so that a huge border cannot overflow. A box of 100 by 60 with a border
    // of 40 gives 20 by 0.
    const int64_t border2 = 2 * int64_t(borderWidth_);
    return wxSize(int(std::max<int64_t>(0, width_ - border2)),
                  int(std::max<int64_t>(0, height_ - border2)));
}

void Element::SetPosition(const wxPoint& position)
{
    x_ = position.x;
    y_ = position.y;
}

void Element::SetSize(const wxSize& size)
{
    if (size.x == width_ && size.y == height_)
        return;
    width_ = size.x;
    height_ = size.y;
    // Called after both sides are stored, so the subclass sees the new size as a whole.
    OnSizeChanged();
}

void Element::SetBorderWidth(int32_t width)
{
    if (width == borderWidth_)
        return;
    borderWidth_ = width;
    OnSizeChanged();
}

void Element::SetBorderColour(const wxColour& colour)
{
    if (colour.IsOk())
        borderColour_ = colour;
}

wxRect Element::GetTransformedBounds() const
{
    // Works on a copy turned about the layout centre, because the member's centre is in drawing
    // coordinates after Place. With offset and scale neutralised only the rotation counts: a box
    // of 100 by 40 at 90 degrees has bounds of about 40 by 100.
    ElementTransform turn = transform_;
    turn.SetCentre(GetRectCentre(GetRect()));
    turn.SetOffset(wxPoint(0, 0));
    turn.SetScale(1.0, 1.0);
    BoundingBox box;
    box.AddPoint(turn.Map(wxPoint(x_, y_)));
    box.AddPoint(turn.Map(wxPoint(x_ + width_, y_)));
    box.AddPoint(turn.Map(wxPoint(x_, y_ + height_)));
    box.AddPoint(turn.Map(wxPoint(x_ + width_, y_ + height_)));
    return box.GetRect();
}

VisibleBookNode* Element::HitTest(const wxPoint& point)
{
    return VisibleBookNode::HitTest(transform_.Unmap(point)) ? this : nullptr;
}

void Element::Place(const wxRect& target)
{
    // The scale must come from the container's size; fitting the box's own size would blow each
    // box up to fill the target.
    const wxSize containerSize = container_ ? container_->GetSize() : target.GetSize();
    FitInto(target, containerSize);
    const double s = GetScale();
    const wxRect fitted = GetDrawnRect();
    // With the container drawn from x = 20 at scale 0.5, a box at x = 100 with width 300 starts at
    // 70 and is 150 wide.
    const wxRect drawn(fitted.x + RoundToInt(s * x_), fitted.y + RoundToInt(s * y_),
                       RoundToInt(s * width_), RoundToInt(s * height_));
    // Replaces the container's rectangle, which FitInto left as this box's placement.
    SetPlacement(drawn, s);
    transform_.SetCentre(GetRectCentre(drawn));
}

bool Element::Render(RenderContext& context, RenderPass pass)
{
    // Relies on the order of the RenderPass values: those after kOverview draw neither outline nor
    // band.
    if (pass > RenderPass::kOverview)
        return true;
    if (IsEmpty()) {
        context.SetPen(wxColour(0, 0, 0), 1, wxJOIN_BEVEL, wxCAP_BUTT);
        context.SetBrush(wxColour());
        context.DrawRectangle(GetDrawnRect());
    } else if (!CheckQuality()) {
        DrawWarning(context, GetDrawnRect());
    }
    return true;
}

void Element::DrawWarning(RenderContext& context, const wxRect& rect)
{
    if (hideWarning_)
        return;
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(wxColour(255, 0, 0));
    // For a rectangle of 100 by 50 at the origin the corners are (0,0), (12,0), (100,38),
    // (100,50), (88,50) and (0,12).
    const wxPoint band[] = {
        {x, y},
        {x + kWarningBand, y},
        {x + w, y + h - kWarningBand},
        {x + w, y + h},
        {x + w - kWarningBand, y + h},
        {x, y + kWarningBand},
    };
    context.DrawPolygon(band, 6);

    context.PushMatrix();
    // The band falls to the right, hence the negative height: 100 by 50 gives about -26.6 degrees.
    // The text is laid out in the unturned rectangle and turned about its centre.
    context.Rotate(std::atan2(double(-h), double(w)), GetRectCentre(rect));
    TextBlock& block = WarningTextBlock();
    // The block is shared by all boxes, so the text is set anew before each drawing.
    block.SetText(GetWarningText());
    block.Draw(context, rect);
    context.PopMatrix();
}

void Element::CopyGeometryAndFrame(const Element& other, bool withPosition)
{
    if (withPosition) {
        SetPosition(other.GetPosition());
        SetSize(other.GetSize());
    }
    SetAngle(other.GetAngle());
    SetBorderWidth(other.borderWidth_);
    SetBorderColour(other.borderColour_);
    SetOpacity(other.opacity_);
}

Frame Element::MakeFrame(int32_t type) const
{
    Frame frame;
    frame.type = Frame::Type(type);
    frame.positionX = x_;
    frame.positionY = y_;
    // Negative sizes from a book file survive the round trip through the
    // unsigned fields: the constructor casts them back.
    frame.width = uint32_t(width_);
    frame.height = uint32_t(height_);
    frame.angle = uint32_t(transform_.GetAngle());
    return frame;
}
