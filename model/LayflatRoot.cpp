#include "model/LayflatRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/BoundCover.h"
#include "model/FacingCoverPages.h"
#include "model/Spine.h"

wxIMPLEMENT_CLASS(LayflatRoot, BookRoot);

LayflatRoot::LayflatRoot(const PageLayout* layout, const LayoutVariant* variant,
                         const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = std::make_unique<FacingCoverPages>(this);
}

LayflatRoot::~LayflatRoot() = default;

FacingCoverPages& LayflatRoot::CoverSpread()
{
    return static_cast<FacingCoverPages&>(*coverSpread_);
}

void LayflatRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    AcceptSpreads(visitor);
    coverSpread_->Accept(visitor);
    visitor.VisitRootEnd(this);
}

bool LayflatRoot::HasFacingPages() { return true; }
bool LayflatRoot::FirstPagesUseCoverPadding() { return true; }
bool LayflatRoot::HasFullPageMargins() { return false; }
bool LayflatRoot::HasFullCoverMargins() { return false; }
bool LayflatRoot::HasFacingCover() { return true; }
bool LayflatRoot::CoverInPageCount() { return false; }
unsigned LayflatRoot::GetTotalPageCount() { return GetPageCount(); }

bool LayflatRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    const unsigned count = GetPageCount();
    if (count % 2 == 0) {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLeft);
    } else {
        PutRight(GetLastSpread(), page);
        page->SetPageKind(kPageRight);
    }
    BoundCover::TrackSpine(CoverSpread(), *GetCover(), count + 1);
    return true;
}

unsigned LayflatRoot::GetPageCount() { return CountListPages(); }

BookPage* LayflatRoot::GetPage(unsigned index) { return GetListPage(index); }

unsigned LayflatRoot::RemoveLastPages(unsigned count)
{
    const unsigned removing = std::min(count, GetPageCount());
    for (unsigned i = 0; i < removing; ++i)
        RemoveLastListPage();
    BoundCover::TrackSpine(CoverSpread(), *GetCover(), GetPageCount());
    return removing;
}

unsigned LayflatRoot::GetPageIndex(BookPage* page) { return GetListPageIndex(page); }

bool LayflatRoot::AddCoverPage(BookPage* page)
{
    return IsOwnPage(page) && BoundCover::AddCoverPage(CoverSpread(), page);
}

unsigned LayflatRoot::GetCoverPageCount() { return CountCoverPagesRightFirst(); }

BookPage* LayflatRoot::GetCoverPage(unsigned index)
{
    return BoundCover::GetCoverPage(CoverSpread(), index);
}

FacingPages* LayflatRoot::GetCoverSpread() { return coverSpread_.get(); }

bool LayflatRoot::SetSpine(Spine* spine)
{
    return BoundCover::SetSpine(CoverSpread(), *this, spine);
}

Spine* LayflatRoot::GetSpine() { return CoverSpread().GetSpine(); }
