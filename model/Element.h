// One box on a page or on the spine: the common base of the photo frame
// (ImageElement), the clip-art box (GraphicsElement) and the text box. It
// holds the box's geometry in layout pixels (position relative to its
// container's trim rectangle, size, rotation in whole degrees), its frame
// (border width and colour), its opacity and its container; maps the box
// onto the drawing target when the container is placed; answers hit tests
// with the rotation taken into account; draws the outline of an empty box
// and the red warning band of a box whose content fails its quality check.
//
// Sizes and borders are not clamped: whatever a book file or dialog gives
// is kept, and the inner size is clamped at 0 wherever it is computed.
//
// Clone and copy: Clone(frame) makes a box of the same kind with the
// frame's geometry (or this box's, for null) and everything else copied by
// CopyFrom(this, false). CopyFrom answers false and changes nothing for a
// box of another kind. The background flag and hideWarning are never
// copied.
//
// Drawing runs on the GUI thread; the shared warning text block is made
// there on first use.
#pragma once

#include "model/VisibleBookNode.h"
#include "render/ElementTransform.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

struct Frame;
class PrintableArea;
class RenderContext;

class Element : public VisibleBookNode {
public:
    // Angle 0, no border, black border colour, opacity 100, no container.
    Element(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height);
    // Position, size and angle from a layout frame.
    Element(BookRoot* root, const Frame& frame);

    virtual void OnSizeChanged() = 0;
    virtual wxString GetWarningText() = 0;
    virtual bool IsEmpty() = 0;
    // A new box of this kind, owned by the caller and in no container.
    virtual std::unique_ptr<Element> Clone(const Frame* frame) = 0;
    virtual bool CopyFrom(Element& other, bool withPosition) = 0;
    virtual bool CheckQuality() = 0;
    // The size less twice the border, each side at least 0.
    virtual wxSize GetInnerSize();
    virtual wxSize GetFittingSize() = 0;

    // Hit test in the box's own unrotated frame: the point is turned back
    // about the centre of the drawn rectangle first.
    VisibleBookNode* HitTest(const wxPoint& point) override;
    // target: the outer rectangle into which the container is drawn. The
    // box gets the container's scale and its own rectangle at that scale.
    // Without a container the target counts as the container at scale 1.
    void Place(const wxRect& target) override;
    // The outline of an empty box or the warning band of a box failing its
    // quality check, in the layout chooser's, the editor's and the
    // overview's passes only. Subclasses draw their content
    // first and call this last. Answers true.
    bool Render(RenderContext& context, RenderPass pass) override;

    // The area that holds the box (an element container in a book); set by
    // the container when the box is added.
    PrintableArea* GetContainer() const { return container_; }
    void SetContainer(PrintableArea* container) { container_ = container; }

    wxPoint GetPosition() const { return wxPoint(x_, y_); }
    void SetPosition(const wxPoint& position);
    wxSize GetSize() const { return wxSize(width_, height_); }
    // OnSizeChanged when width or height differs.
    void SetSize(const wxSize& size);
    wxRect GetRect() const { return wxRect(x_, y_, width_, height_); }
    // 0..359.
    int GetAngle() const { return transform_.GetAngle(); }
    // Any whole degrees, brought into 0..359.
    void SetAngle(int degrees) { transform_.SetAngle(degrees); }
    const ElementTransform& GetTransform() const { return transform_; }
    int32_t GetBorderWidth() const { return borderWidth_; }
    // OnSizeChanged when the width differs.
    void SetBorderWidth(int32_t width);
    const wxColour& GetBorderColour() const { return borderColour_; }
    // An invalid colour is ignored.
    void SetBorderColour(const wxColour& colour);
    int32_t GetOpacity() const { return opacity_; }
    void SetOpacity(int32_t percent) { opacity_ = percent; }
    bool GetHideWarning() const { return hideWarning_; }
    void SetHideWarning(bool hide) { hideWarning_ = hide; }

    // The axis-parallel bounds, in layout pixels, of the box turned by its
    // angle about its centre.
    wxRect GetTransformedBounds() const;

    // The red band from the top-left to the bottom-right corner of rect
    // (12 device pixels wide along the edges) with GetWarningText along it
    // in white bold. Nothing when hideWarning is set.
    void DrawWarning(RenderContext& context, const wxRect& rect);

protected:
    // Angle, border width and colour and opacity of other; its position and
    // size as well when withPosition.
    void CopyGeometryAndFrame(const Element& other, bool withPosition);
    // A frame record of this box's position, size and angle, of the kind
    // given.
    Frame MakeFrame(int32_t type) const;

private:
    PrintableArea* container_ = nullptr;
    int32_t x_;
    int32_t y_;
    int32_t width_;
    int32_t height_;
    ElementTransform transform_;
    int32_t borderWidth_ = 0;
    wxColour borderColour_{0, 0, 0};
    int32_t opacity_ = 100;
    bool hideWarning_ = false;

    wxDECLARE_ABSTRACT_CLASS(Element);
};
