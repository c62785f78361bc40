// The spine of a bound product (hard, soft or layflat cover): the element
// container between the back and the front cover page of the cover spread.
// Its width is that of the spine variant the cover picks for the page
// count, its height the cover's page height; its boxes come from the
// variant's frames, and every text box that enters it runs along the spine
// (direction 3, centred both ways, no horizontal inset).
//
// A spine may have no variant (a layflat cover without spine widths): it is
// then 0 wide and empty until SetVariant gives it one.
//
// Owned by the cover spread; the roots call SetVariant whenever the page
// count changes.
#pragma once

#include "model/ElementContainer.h"

class SpineVariant;

class Spine : public ElementContainer {
public:
    // variant: the cover's, not owned; may be null. Applies its frames.
    Spine(BookRoot* root, const SpineVariant* variant);

    // Takes the new variant's width and moves the boxes into its frames
    // (texts and pictures keep their content). Nothing for a null variant
    // or the one already held.
    void SetVariant(const SpineVariant* variant);
    const SpineVariant* GetVariant() const { return variant_; }

    // The variant's width (0 without one) and the cover's page height.
    wxSize GetSize() override;
    // The cover's bleed and snap at the top and bottom only.
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    int GetRangeMask() override { return 0; }
    Margins GetPaddings() override { return Margins(); }
    bool AllowsBackground() override;
    // No grid snapping on the spine.
    void SnapPoint(wxPoint&) override {}
    // Sets up text boxes to run along the spine; other boxes stay as added.
    void OnElementAdded(Element* element) override;

    // VisitSpineBegin, the elements, VisitBackground, VisitSpineEnd.
    void Accept(BookNodeVisitor& visitor) override;

private:
    const SpineVariant* variant_ = nullptr;

    wxDECLARE_CLASS(Spine);
};
