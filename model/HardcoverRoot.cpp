#include "model/HardcoverRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/BoundCover.h"
#include "model/FacingCoverPages.h"
#include "model/Spine.h"

wxIMPLEMENT_CLASS(HardcoverRoot, BookRoot);

HardcoverRoot::HardcoverRoot(const PageLayout* layout, const LayoutVariant* variant,
                             const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = std::make_unique<FacingCoverPages>(this);
}

HardcoverRoot::~HardcoverRoot() = default;

FacingCoverPages& HardcoverRoot::CoverSpread()
{
    return static_cast<FacingCoverPages&>(*coverSpread_);
}

void HardcoverRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    AcceptSpreads(visitor);
    coverSpread_->Accept(visitor);
    visitor.VisitRootEnd(this);
}

bool HardcoverRoot::HasFacingPages() { return true; }
bool HardcoverRoot::FirstPagesUseCoverPadding() { return false; }
bool HardcoverRoot::HasFullPageMargins() { return true; }
bool HardcoverRoot::HasFullCoverMargins() { return false; }
bool HardcoverRoot::HasFacingCover() { return true; }
bool HardcoverRoot::CoverInPageCount() { return false; }
unsigned HardcoverRoot::GetTotalPageCount() { return GetPageCount(); }

bool HardcoverRoot::MoveSpread(unsigned from, unsigned to)
{
    const unsigned count = GetSpreadCount();
    if (from < 1 || to < 1 || from + 1 >= count || to + 1 >= count)
        return false;
    return BookRoot::MoveSpread(from, to);
}

bool HardcoverRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    const unsigned count = GetPageCount();
    if (count == 0) {
        PutRight(AppendSpread(), page);
        page->SetPageKind(kPageFirst);
    } else if (count % 2 == 1) {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLast);
    } else {
        FacingPages* last = GetLastSpread();
        PutRight(last, page);
        page->SetPageKind(kPageRight);
        if (BookPage* left = LeftOf(last))
            left->SetPageKind(kPageLeft);
    }
    BoundCover::TrackSpine(CoverSpread(), *GetCover(), count + 1);
    return true;
}

unsigned HardcoverRoot::GetPageCount()
{
    const unsigned spreads = GetSpreadCount();
    if (spreads <= 1)
        return spreads == 1 && GetSpread(0)->GetPageCount() > 0 ? 1 : 0;
    return GetLastSpread()->GetRightPage() ? 2 * spreads - 1 : 2 * spreads - 2;
}

BookPage* HardcoverRoot::GetPage(unsigned index)
{
    if (index >= GetPageCount())
        return nullptr;
    const FacingPages* spread = GetSpread((index + 1) / 2);
    return index % 2 == 1 ? LeftOf(spread) : RightOf(spread);
}

unsigned HardcoverRoot::RemoveLastPages(unsigned count)
{
    const unsigned removing = std::min(count, GetPageCount());
    for (unsigned i = 0; i < removing; ++i) {
        FacingPages* last = GetLastSpread();
        if (last->GetRightPage()) {
            last->SetRightPage(nullptr);
            if (BookPage* left = LeftOf(last)) {
                left->SetPageKind(kPageLast);
            } else {
                // The first spread held only the first page: an empty spread
                // would still count as one page.
                RemoveLastSpread();
            }
        } else {
            RemoveLastListPage();
        }
    }
    BoundCover::TrackSpine(CoverSpread(), *GetCover(), GetPageCount());
    return removing;
}

unsigned HardcoverRoot::GetPageIndex(BookPage* page)
{
    if (!page)
        return 0;
    for (unsigned k = 0; k < GetSpreadCount(); ++k) {
        const FacingPages* spread = GetSpread(k);
        if (spread->GetRightPage() == page)
            return 2 * k + 1;
        if (spread->GetLeftPage() == page)
            return 2 * k;
    }
    return 0;
}

bool HardcoverRoot::AddCoverPage(BookPage* page)
{
    return IsOwnPage(page) && BoundCover::AddCoverPage(CoverSpread(), page);
}

unsigned HardcoverRoot::GetCoverPageCount() { return CountCoverPagesRightFirst(); }

BookPage* HardcoverRoot::GetCoverPage(unsigned index)
{
    return BoundCover::GetCoverPage(CoverSpread(), index);
}

FacingPages* HardcoverRoot::GetCoverSpread() { return coverSpread_.get(); }

bool HardcoverRoot::SetSpine(Spine* spine)
{
    return BoundCover::SetSpine(CoverSpread(), *this, spine);
}

Spine* HardcoverRoot::GetSpine() { return CoverSpread().GetSpine(); }
