#include "model/FacingCalendarRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/CalendarBackDecorator.h"
#include "model/FacingPages.h"

#include <vector>

wxIMPLEMENT_CLASS(FacingCalendarRoot, BookRoot);

FacingCalendarRoot::FacingCalendarRoot(const PageLayout* layout, const LayoutVariant* variant,
                           const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = CreateSpread();
}

FacingCalendarRoot::~FacingCalendarRoot() = default;

void FacingCalendarRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    coverSpread_->Accept(visitor);
    AcceptSpreads(visitor);
    visitor.VisitRootEnd(this);
}

bool FacingCalendarRoot::HasFacingPages() { return false; }
bool FacingCalendarRoot::FirstPagesUseCoverPadding() { return true; }
bool FacingCalendarRoot::HasFullPageMargins() { return true; }
bool FacingCalendarRoot::HasFullCoverMargins() { return true; }
bool FacingCalendarRoot::HasFacingCover() { return false; }
bool FacingCalendarRoot::CoverInPageCount() { return false; }
unsigned FacingCalendarRoot::GetTotalPageCount() { return GetPageCount(); }

bool FacingCalendarRoot::MovePage(unsigned from, unsigned to)
{
    const unsigned count = GetPageCount();
    if (from >= count || to >= count)
        return false;
    // Only the upper pages move, from spread to spread; each lower page
    // stays with its spread.
    const unsigned fromSpread = from / 2;
    const unsigned toSpread = to / 2;
    if (fromSpread == toSpread)
        return true;
    std::vector<std::unique_ptr<ElementContainer>> upper;
    for (unsigned k = 0; k < GetSpreadCount(); ++k)
        upper.push_back(GetSpread(k)->SetLeftPage(nullptr));
    std::unique_ptr<ElementContainer> moving = std::move(upper[fromSpread]);
    upper.erase(upper.begin() + fromSpread);
    upper.insert(upper.begin() + (fromSpread < toSpread ? toSpread - 1 : toSpread),
                 std::move(moving));
    for (unsigned k = 0; k < GetSpreadCount(); ++k)
        GetSpread(k)->SetLeftPage(std::move(upper[k]));
    return true;
}

bool FacingCalendarRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    if (GetPageCount() % 2 == 0) {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLeft);
    } else {
        // The lower half of a standing calendar's sheet shows the month grid
        // only.
        PutRight(GetLastSpread(), page);
        page->SetPageKind(kPageRight);
        page->SetEditable(false);
    }
    return true;
}

unsigned FacingCalendarRoot::GetPageCount() { return CountListPages(); }
BookPage* FacingCalendarRoot::GetPage(unsigned index) { return GetListPage(index); }

unsigned FacingCalendarRoot::RemoveLastPages(unsigned count)
{
    const unsigned removing = std::min(count, GetPageCount());
    for (unsigned i = 0; i < removing; ++i)
        RemoveLastListPage();
    return removing;
}

unsigned FacingCalendarRoot::GetPageIndex(BookPage* page) { return GetListPageIndex(page); }

bool FacingCalendarRoot::AddCoverPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    if (!coverSpread_->GetLeftPage()) {
        PutLeft(coverSpread_.get(), page);
        page->SetPageKind(kPageFrontCover);
        return true;
    }
    if (!coverSpread_->GetRightPage()) {
        PutRight(coverSpread_.get(), page);
        page->SetPageKind(kPageBackCover);
        page->SetEditable(false);
        page->SetBackDecorator(std::make_unique<CalendarBackDecorator>(page));
        return true;
    }
    return false;
}

unsigned FacingCalendarRoot::GetCoverPageCount() { return CountCoverPagesLeftFirst(); }

BookPage* FacingCalendarRoot::GetCoverPage(unsigned index)
{
    switch (index) {
    case 0:
        return LeftOf(coverSpread_.get());
    case 1:
        return RightOf(coverSpread_.get());
    default:
        return nullptr;
    }
}

FacingPages* FacingCalendarRoot::GetCoverSpread() { return coverSpread_.get(); }
bool FacingCalendarRoot::SetSpine(Spine*) { return false; }
Spine* FacingCalendarRoot::GetSpine() { return nullptr; }
