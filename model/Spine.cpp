/*
 * Builds the spine's geometry from two sources: the variant held here and the cover reached
 * through the root, which must exist. Size and margins are worked out on each call, whereas frames
 * are applied only when SetVariant accepts a different variant. Text boxes are turned as they
 * arrive, in OnElementAdded.
 */
#include "model/Spine.h"

#include "foundation/Arithmetic.h"
#include "model/BookNodeVisitor.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/TextBlock.h"
#include "resources/Cover.h"
#include "resources/SpineVariant.h"

namespace {

// Three quarter turns clockwise: the text runs up the spine.
constexpr int kAlongSpine = 3;

} // namespace

wxIMPLEMENT_CLASS(Spine, ElementContainer);

Spine::Spine(BookRoot* root, const SpineVariant* variant) : ElementContainer(root)
{
    // A spine shows no warning band for its background.
    GetBackgroundElement()->SetHideWarning(true);
    // variant_ is still null here, so a non-null variant passes the equality test and its frames
    // are applied.
    SetVariant(variant);
    // Needed for a null variant, where SetVariant returns before it sizes the background.
    UpdateBackgroundSize();
}

void Spine::SetVariant(const SpineVariant* variant)
{
    if (!variant || variant == variant_)
        return;
    // Stored before the two calls below, so that a GetSize made during them already sees the new
    // width.
    variant_ = variant;
    UpdateBackgroundSize();
    ApplyFrameSet(variant->GetFrameSet());
}

wxSize Spine::GetSize()
{
    const int32_t height = ToInt(GetRoot()->GetCover()->GetPageHeight());
    return wxSize(variant_ ? ToInt(variant_->GetWidth()) : 0, height);
}

Margins Spine::GetMargins()
{
    const int32_t margin = ToInt(GetRoot()->GetCover()->GetMargin());
    return Margins(0, margin, 0, margin);
}

Margins Spine::GetSnapMargins()
{
    const int32_t snap = ToInt(GetRoot()->GetCover()->GetSnap());
    return Margins(0, snap, 0, snap);
}

bool Spine::AllowsBackground()
{
    return GetRoot()->GetCover()->AcceptsBackground();
}

void Spine::OnElementAdded(Element* element)
{
    // The class test makes the static_cast below valid; a null element is ignored too.
    if (!element || !element->IsKindOf(wxCLASSINFO(TextElement)))
        return;
    TextElement* text = static_cast<TextElement*>(element);
    text->SetHorizontalInset(false);
    text->SetVerticalInset(true);
    TextBlock& block = text->GetTextBlock();
    block.direction = kAlongSpine;
    block.hAlign = TextBlock::kCentre;
    block.vAlign = TextBlock::kMiddle;
}

void Spine::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitSpineBegin(this);
    ElementContainer::Accept(visitor);
    visitor.VisitSpineEnd(this);
}
