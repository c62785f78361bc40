// A printable area that holds boxes: the base of a page and of the spine. It
// keeps its elements in drawing order (later ones lie on top), lets the
// editor add, take out and reorder them, fills itself from the frames of a
// frame set, places and draws them and answers hit tests.
//
// Ownership: the container owns the elements it holds and deletes them with
// itself. Taking an element out (RemoveElement, RemoveAllElements) hands it
// back to the caller, never deletes it.
//
// A container that is not editable (a back side, the pages a facing calendar
// adds) refuses every change of its list, its background and its frames:
// the changing operations answer false, -1 or null and change nothing.
//
// Used by the book, the roots, the spreads, the editor and the book file
// reader; GUI thread, or the loader thread while the book is not shown.
#pragma once

#include "model/Element.h"
#include "model/PrintableArea.h"

#include <memory>
#include <vector>

class FacingPages;
class FrameSet;

using ElementList = std::vector<std::unique_ptr<Element>>;

class ElementContainer : public PrintableArea {
public:
    // Editable, empty, in no spread.
    explicit ElementContainer(BookRoot* root);
    ~ElementContainer() override;

    // Fills the container from the frames of a frame set: images and texts
    // move, in list order, into the image and text frames in frame order (as
    // clones made into the frame); frames left over get new empty boxes;
    // surplus images and texts are deleted. Clip-art boxes are kept, after
    // the new frames in their old order. False, changing nothing, when the
    // container is not editable.
    virtual bool ApplyFrameSet(const FrameSet& frameSet);
    // Called for every element that enters the list.
    virtual void OnElementAdded(Element* element) = 0;
    // Pulls a point (layout pixels, page coordinates) to the snap grid.
    virtual void SnapPoint(wxPoint& point) = 0;
    virtual Margins GetPaddings() = 0;
    // Whether a background may be put onto the area.
    virtual bool AllowsBackground() = 0;

    // FitInto the target at the trim size, then every element into the same
    // target.
    void Place(const wxRect& target) override;
    // Background into the trim rectangle, content and foreground into the
    // outer rectangle. Answers true.
    bool Render(RenderContext& context, RenderPass pass) override;
    // The topmost element hit; else the container itself when the point
    // lies in its drawn rectangle; else null.
    VisibleBookNode* HitTest(const wxPoint& point) override;

    // The elements in list order, then VisitBackground.
    void Accept(BookNodeVisitor& visitor) override;
    // Not editable, or a background, or at least one element.
    bool IsComplete() override;

    ElementContainer* GetContainer() override { return this; }
    wxPoint GetContainerOffset() override { return wxPoint(0, 0); }
    wxSize GetContainerExtent() override { return GetSize(); }

    // Every element in list order, each clipped to rect and drawn under its
    // own rotation, offset and scale. Answers true.
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    // The drawn rectangle outlined in black in the screen passes.
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    // The background colour, then the picture at the background opacity.
    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

    // ---- the element list

    // Makes the container the element's parent, appends it and calls
    // OnElementAdded. Answers the element; null for a null element or when
    // the container is not editable (the element is then deleted).
    Element* AddElement(std::unique_ptr<Element> element);
    // Takes the element out and clears its parent; the caller owns it
    // afterwards. Null when it was not in the list or the container is not
    // editable (the element's parent is then left alone).
    std::unique_ptr<Element> RemoveElement(Element* element);
    // Takes every element out, parents cleared, and hands them over in list
    // order; nothing when the container is not editable.
    ElementList RemoveAllElements();
    // The position in the list; -1 when absent.
    int IndexOfElement(const Element* element) const;
    // Puts the element before the one now at position; a negative position
    // or one beyond the end appends it. Answers the new position, -1 when
    // the element is not in the list or the container is not editable.
    int MoveElement(Element* element, int position);

    const ElementList& GetElements() const { return elements_; }
    size_t GetElementCount() const { return elements_.size(); }
    Element* GetElement(size_t index) const
    {
        return index < elements_.size() ? elements_[index].get() : nullptr;
    }

    // Only when editable and the proxy is not null.
    bool SetBackgroundImage(const RotatedImageProxy* proxy) override;
    // Only when editable and the colour is valid; removes the picture.
    bool SetBackgroundColour(const wxColour& colour) override;

    bool IsEditable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }

    // The spread that holds the container; set and cleared by the spread.
    FacingPages* GetSpread() const { return spread_; }
    void SetSpread(FacingPages* spread) { spread_ = spread; }

protected:
    // The element's own rotation, offset and scale around its Render.
    static void RenderElement(RenderContext& context, Element& element, RenderPass pass);

private:
    FacingPages* spread_ = nullptr;
    ElementList elements_;
    bool editable_ = true;

    wxDECLARE_ABSTRACT_CLASS(ElementContainer);
};
