// A drawable area with a trim size, bleed margins and snap margins, a
// background colour and a background picture: the base of pages, the spine,
// spreads and the decorators that views draw over them.
//
// Geometry: the drawn rectangle (set by Place) is the trim rectangle; the
// outer rectangle is it grown by the margins times the scale. The
// background fills the trim rectangle; content is drawn in the outer one.
//
// The background picture is an ImageElement (owned, marked as background,
// sized to the outer size by UpdateBackgroundSize) whose cut of the trim
// region GetBackgroundReference answers. Every change of the picture goes
// through SetBackgroundImage, SetBackgroundColour or the element's CopyFrom,
// each of which installs a new source: the trim cut is computed anew only
// when the source object changes.
#pragma once

#include "model/Margins.h"
#include "model/VisibleBookNode.h"
#include "render/ImageReference.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>

class ElementContainer;
class ImageElement;
class RenderContext;
class RotatedImageProxy;

class PrintableArea : public VisibleBookNode {
public:
    // Both flags set, opaque white, a 1 x 1 background element at (0, 0)
    // with no picture.
    explicit PrintableArea(BookRoot* root);
    ~PrintableArea() override;

    // Visits the background element (VisitBackground).
    void Accept(BookNodeVisitor& visitor) override;
    // With a background picture: whether it can be loaded. Without one:
    // whether a colour other than opaque white was chosen.
    bool IsComplete() override;

    // The trim size in layout pixels.
    virtual wxSize GetSize() = 0;
    virtual Margins GetMargins() = 0;
    virtual Margins GetSnapMargins() = 0;
    // The container that takes new elements in this area, or null.
    virtual ElementContainer* GetContainer() = 0;
    virtual wxPoint GetContainerOffset() = 0;
    virtual wxSize GetContainerExtent() = 0;
    // Page range bits; 0 for areas that are no page.
    virtual int GetRangeMask() = 0;
    virtual void SetDrawContent(bool draw) { drawContent_ = draw; }
    virtual void SetDrawBackground(bool draw) { drawBackground_ = draw; }
    virtual bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) = 0;
    virtual bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) = 0;
    virtual bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) = 0;
    virtual bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                                       RenderPass pass) = 0;

    bool GetDrawContent() const { return drawContent_; }
    bool GetDrawBackground() const { return drawBackground_; }

    // The trim size grown by the margins.
    wxSize GetOuterSize();
    // Sizes the background element to the outer size.
    void UpdateBackgroundSize();

    // A copy of proxy (same picture, rotation and mirror, a clone of its
    // colour effect) becomes the background picture, with the crop reset;
    // null removes the picture. The colour stays and is drawn beneath.
    virtual bool SetBackgroundImage(const RotatedImageProxy* proxy);
    // Stores the colour and removes the background picture.
    virtual bool SetBackgroundColour(const wxColour& colour);
    const wxColour& GetBackgroundColour() const { return backgroundColour_; }

    ImageElement* GetBackgroundElement() const { return backgroundElement_.get(); }
    // The background picture cut to the trim region (see the class comment).
    ImageReference& GetBackgroundReference();

protected:
    // The drawing order of an area: the background into the trim rectangle
    // (when drawn), then the content into the outer rectangle, or the trim
    // rectangle when contentInTrim, and the foreground into the outer
    // rectangle (when drawn). Answers true.
    bool RenderLayers(RenderContext& context, RenderPass pass, bool contentInTrim);
    // The drawn rectangle grown by the scaled margins.
    wxRect GetOuterRect();
    // The background colour over rect without outline, then the trim cut of
    // the picture at the background element's opacity.
    void PaintBackground(RenderContext& context, const wxRect& rect);
    // The same for rect being the whole region the background element
    // covers: its uncut picture, clipped to the trim rectangle in the screen
    // passes and to rect otherwise.
    void PaintBackgroundClipped(RenderContext& context, const wxRect& rect, RenderPass pass);

private:
    bool drawBackground_ = true;
    bool drawContent_ = true;
    wxColour backgroundColour_{255, 255, 255};
    std::unique_ptr<ImageElement> backgroundElement_;
    ImageReference backgroundReference_;

    wxDECLARE_ABSTRACT_CLASS(PrintableArea);
};
