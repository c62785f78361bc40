/*
 * Holds boxes in one owned list whose order decides drawing, hit testing and visiting alike. Every
 * box in the list points back to the container, and its Place reads the container's size through
 * that pointer, so entering the list sets it and leaving clears it. Place has to run before
 * drawing or hit testing, as both use the rectangles it stores. The editable flag guards the
 * changes to the list and the background, but not drawing.
 */
#include "model/ElementContainer.h"

#include "model/BookNodeVisitor.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/RenderContext.h"
#include "resources/FrameSet.h"

#include <cmath>
#include <deque>

wxIMPLEMENT_ABSTRACT_CLASS(ElementContainer, PrintableArea);

ElementContainer::ElementContainer(BookRoot* root) : PrintableArea(root)
{
    // The background element is not in elements_, so AddElement never gives it its container.
    GetBackgroundElement()->SetContainer(this);
}

ElementContainer::~ElementContainer() = default;

// Images and texts are replaced by clones, so pointers to the old ones dangle after a successful
// call, while pointers to the other boxes stay valid.
bool ElementContainer::ApplyFrameSet(const FrameSet& frameSet)
{
    if (!editable_)
        return false;

    // Pictures and texts wait in list order for the frames; clip-art has no
    // frame of its own and goes back on top afterwards, so that a change of
    // layout never loses it.
    std::deque<std::unique_ptr<Element>> images;
    std::deque<std::unique_ptr<Element>> texts;
    ElementList others;
    for (std::unique_ptr<Element>& element : elements_) {
        element->SetContainer(nullptr);
        if (element->IsKindOf(wxCLASSINFO(ImageElement)))
            images.push_back(std::move(element));
        else if (element->IsKindOf(wxCLASSINFO(TextElement)))
            texts.push_back(std::move(element));
        else
            others.push_back(std::move(element));
    }
    // Only moved-from null pointers are left here; they must go before AddElement appends to the
    // list.
    elements_.clear();

    // Any frame that is not an image frame takes a text. With three images and one text, the
    // frames image, text, text, image receive the first image, the text, a new empty text box and
    // the second image; the third image is deleted on return.
    for (const Frame& frame : frameSet.GetFrames()) {
        std::deque<std::unique_ptr<Element>>& waiting =
            frame.type == Frame::kImage ? images : texts;
        std::unique_ptr<Element> element;
        if (!waiting.empty()) {
            element = waiting.front()->Clone(&frame);
            waiting.pop_front();
        } else if (frame.type == Frame::kImage) {
            element = std::make_unique<ImageElement>(GetRoot(), frame);
        } else {
            element = std::make_unique<TextElement>(GetRoot(), frame);
        }
        AddElement(std::move(element));
    }
    // Going through AddElement restores the container pointer and calls OnElementAdded for these
    // boxes again.
    for (std::unique_ptr<Element>& element : others)
        AddElement(std::move(element));
    return true;
}

void ElementContainer::Place(const wxRect& target)
{
    FitInto(target, GetSize());
    // Each box gets the full target rather than the fitted rectangle, because it repeats the
    // container's fit itself.
    for (const std::unique_ptr<Element>& element : elements_)
        element->Place(target);
}

bool ElementContainer::Render(RenderContext& context, RenderPass pass)
{
    return RenderLayers(context, pass, false);
}

VisibleBookNode* ElementContainer::HitTest(const wxPoint& point)
{
    VisibleBookNode* hit = nullptr;
    // Runs through the whole list without stopping at a hit, since the last box hit is the one on
    // top.
    for (const std::unique_ptr<Element>& element : elements_)
        if (VisibleBookNode* node = element->HitTest(point))
            hit = node;
    if (hit)
        return hit;
    return VisibleBookNode::HitTest(point);
}

void ElementContainer::Accept(BookNodeVisitor& visitor)
{
    // A visitor must not add or remove boxes of this container, as that would invalidate the
    // running loop.
    for (const std::unique_ptr<Element>& element : elements_)
        element->Accept(visitor);
    PrintableArea::Accept(visitor);
}

bool ElementContainer::IsComplete()
{
    return !editable_ || PrintableArea::IsComplete() || !elements_.empty();
}

void ElementContainer::RenderElement(RenderContext& context, Element& element, RenderPass pass)
{
    const ElementTransform& transform = element.GetTransform();
    context.PushMatrix();
    // The transform keeps whole degrees and the context takes radians, so 90 becomes about 1.571.
    // The centre is the one stored by Place.
    context.Rotate(double(transform.GetAngle()) * M_PI / 180.0, transform.GetCentre());
    context.Translate(transform.GetOffset().x, transform.GetOffset().y);
    context.Scale(transform.GetXScale(), transform.GetYScale());
    element.Render(context, pass);
    context.PopMatrix();
}

bool ElementContainer::DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    for (const std::unique_ptr<Element>& element : elements_) {
        // Set before RenderElement changes the matrix, so the clip is given in the page's
        // coordinates and not in those of the turned box.
        context.SetClippingRect(rect);
        RenderElement(context, *element, pass);
        context.ResetClipping();
    }
    return true;
}

bool ElementContainer::DrawForeground(RenderContext& context, const wxRect&, RenderPass pass)
{
    if (IsScreenPass(pass)) {
        context.SetPen(wxColour(0, 0, 0), 1, wxJOIN_BEVEL, wxCAP_BUTT);
        context.SetBrush(wxColour());
        context.DrawRectangle(GetDrawnRect());
    }
    return true;
}

bool ElementContainer::DrawBackground(RenderContext& context, const wxRect& rect, RenderPass)
{
    PaintBackground(context, rect);
    return true;
}

bool ElementContainer::DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                                             RenderPass pass)
{
    PaintBackgroundClipped(context, rect, pass);
    return true;
}

Element* ElementContainer::AddElement(std::unique_ptr<Element> element)
{
    if (!element || !editable_)
        return nullptr;
    element->SetContainer(this);
    elements_.push_back(std::move(element));
    Element* added = elements_.back().get();
    // Called last, so the subclass finds the box already in the list and with its container set.
    OnElementAdded(added);
    return added;
}

std::unique_ptr<Element> ElementContainer::RemoveElement(Element* element)
{
    const int index = IndexOfElement(element);
    if (!editable_ || index < 0)
        return nullptr;
    // Ownership moves out before the erase, which then drops a null entry instead of deleting the
    // box.
    std::unique_ptr<Element> removed = std::move(elements_[size_t(index)]);
    elements_.erase(elements_.begin() + index);
    removed->SetContainer(nullptr);
    return removed;
}

ElementList ElementContainer::RemoveAllElements()
{
    if (!editable_)
        return ElementList();
    ElementList removed;
    removed.swap(elements_);
    for (const std::unique_ptr<Element>& element : removed)
        element->SetContainer(nullptr);
    return removed;
}

int ElementContainer::IndexOfElement(const Element* element) const
{
    if (!element)
        return -1;
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].get() == element)
            return int(i);
    return -1;
}

int ElementContainer::MoveElement(Element* element, int position)
{
    const int index = IndexOfElement(element);
    if (!editable_ || index < 0)
        return -1;
    std::unique_ptr<Element> moving = std::move(elements_[size_t(index)]);
    elements_.erase(elements_.begin() + index);
    moving->SetContainer(this);
    // The position counts in the list without the moved box: in A, B, C, D, moving A to 2 gives B,
    // C, A, D. OnElementAdded is not called, as the box never left the container for its owner.
    if (position < 0 || size_t(position) > elements_.size()) {
        elements_.push_back(std::move(moving));
        return int(elements_.size()) - 1;
    }
    elements_.insert(elements_.begin() + position, std::move(moving));
    return position;
}

bool ElementContainer::SetBackgroundImage(const RotatedImageProxy* proxy)
{
    // A null picture leaves the present background as it is instead of removing it.
    if (!editable_ || !proxy)
        return false;
    return PrintableArea::SetBackgroundImage(proxy);
}

bool ElementContainer::SetBackgroundColour(const wxColour& colour)
{
    if (!editable_ || !colour.IsOk())
        return false;
    return PrintableArea::SetBackgroundColour(colour);
}
