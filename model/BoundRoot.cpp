/*
 * Keeps the cover of a bound book in a spread of its own, apart from the list of inner spreads.
 * The constructor makes that spread empty; cover pages and spine are handed in later, and the
 * spread then owns them.
 */
#include "model/BoundRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/FacingCoverPages.h"
#include "model/Spine.h"
#include "resources/Cover.h"

BoundRoot::BoundRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = std::make_unique<FacingCoverPages>(this);
}

FacingCoverPages& BoundRoot::CoverSpread()
{
    // The cast relies on the constructor having stored a FacingCoverPages; no other kind of spread
    // may be put into coverSpread_.
    return static_cast<FacingCoverPages&>(*coverSpread_);
}

void BoundRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    AcceptSpreads(visitor);
    // Must stay before VisitRootEnd: BookSaver closes "Pages" and finishes its cut-outs there, so
    // a cover visited later would be written outside that element.
    coverSpread_->Accept(visitor);
    visitor.VisitRootEnd(this);
}

bool BoundRoot::HasFacingPages() { return true; }
bool BoundRoot::HasFullCoverMargins() { return false; }
bool BoundRoot::HasFacingCover() { return true; }
bool BoundRoot::CoverInPageCount() { return false; }
// Cover pages are left out, in line with CoverInPageCount.
unsigned BoundRoot::GetTotalPageCount() { return GetPageCount(); }

bool BoundRoot::AddCoverPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    if (!coverSpread_->GetRightPage()) {
        PutRight(coverSpread_.get(), page);
        page->SetPageKind(kPageFrontCover);
        return true;
    }
    if (!coverSpread_->GetLeftPage()) {
        PutLeft(coverSpread_.get(), page);
        page->SetPageKind(kPageBackCover);
        return true;
    }
    return false;
}

unsigned BoundRoot::GetCoverPageCount() { return CountCoverPagesRightFirst(); }

BookPage* BoundRoot::GetCoverPage(unsigned index) { return GetCoverPageRightFirst(index); }

FacingPages* BoundRoot::GetCoverSpread() { return coverSpread_.get(); }

bool BoundRoot::SetSpine(Spine* spine)
{
    FacingCoverPages& spread = CoverSpread();
    if (!spine || spine->GetRoot() != this || spread.GetSpine())
        return false;
    spread.SetSpine(std::unique_ptr<Spine>(spine));
    return true;
}

Spine* BoundRoot::GetSpine() { return CoverSpread().GetSpine(); }

void BoundRoot::TrackSpine(unsigned pageCount)
{
    // SetSpine picks no variant, so a spine added after the last page change needs another call.
    if (Spine* spine = CoverSpread().GetSpine())
        spine->SetVariant(GetCover()->FindSpineVariant(pageCount));
}
