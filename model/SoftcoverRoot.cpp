#include "model/SoftcoverRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "resources/Cover.h"

wxIMPLEMENT_CLASS(SoftcoverRoot, BookRoot);

namespace {
bool IsOneAboveTheOther(const Cover* cover)
{
    return cover->GetType() == kCoverVertical || cover->GetType() == kCoverDuplex;
}

// Folding cards that open sideways or upwards have no bleed at the fold.
bool HasFoldWithoutBleed(const Cover* cover)
{
    return cover->GetType() == kCoverFacing || cover->GetType() == kCoverVertical;
}
} // namespace

SoftcoverRoot::SoftcoverRoot(const PageLayout* layout, const LayoutVariant* variant,
                             const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = CreateSpread();
}

SoftcoverRoot::~SoftcoverRoot() = default;

void SoftcoverRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    coverSpread_->Accept(visitor);
    AcceptSpreads(visitor);
    visitor.VisitRootEnd(this);
}

bool SoftcoverRoot::HasFacingPages() { return true; }
bool SoftcoverRoot::FirstPagesUseCoverPadding() { return true; }
bool SoftcoverRoot::HasFullPageMargins() { return !HasFoldWithoutBleed(GetCover()); }
bool SoftcoverRoot::HasFullCoverMargins() { return !HasFoldWithoutBleed(GetCover()); }
bool SoftcoverRoot::HasFacingCover() { return true; }
bool SoftcoverRoot::CoverInPageCount() { return true; }
unsigned SoftcoverRoot::GetTotalPageCount() { return GetPageCount(); }

bool SoftcoverRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    const unsigned count = GetPageCount();
    if (count == 0) {
        // The last page shares the outside sheet with the first one; on a
        // sheet folded at the top it is printed upside down.
        PutLeft(coverSpread_.get(), page);
        page->SetPageKind(kPageLast);
        if (IsOneAboveTheOther(GetCover()))
            page->SetUpsideDown(true);
    } else if (count == 1) {
        PutRight(coverSpread_.get(), page);
        page->SetPageKind(kPageFirst);
    } else if (count % 2 == 1) {
        PutRight(GetLastSpread(), page);
        page->SetPageKind(kPageRight);
    } else {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLeft);
    }
    return true;
}

unsigned SoftcoverRoot::GetPageCount()
{
    return unsigned(coverSpread_->GetPageCount()) + CountListPages();
}

BookPage* SoftcoverRoot::GetPage(unsigned index)
{
    const unsigned count = GetPageCount();
    if (index >= count)
        return nullptr;
    // The last page is always the last index, also while the inner pages
    // are odd in number.
    if (index == count - 1 && coverSpread_->GetLeftPage())
        return LeftOf(coverSpread_.get());
    if (index == 0)
        return RightOf(coverSpread_.get());
    return GetListPage(index - 1);
}

unsigned SoftcoverRoot::RemoveLastPages(unsigned count)
{
    // The first and the last page on the cover spread stay; once there are
    // more than two pages, both are there and the rest is the list.
    if (GetPageCount() <= 2)
        return 0;
    return RemoveLastListPages(count);
}

unsigned SoftcoverRoot::GetPageIndex(BookPage* page) { return GetListPageIndex(page); }

bool SoftcoverRoot::AddCoverPage(BookPage*) { return false; }

unsigned SoftcoverRoot::GetCoverPageCount() { return CountCoverPagesLeftFirst(); }

BookPage* SoftcoverRoot::GetCoverPage(unsigned index) { return GetCoverPageRightFirst(index); }

FacingPages* SoftcoverRoot::GetCoverSpread() { return coverSpread_.get(); }
bool SoftcoverRoot::SetSpine(Spine*) { return false; }
Spine* SoftcoverRoot::GetSpine() { return nullptr; }
