#include "model/CalendarRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/CalendarBackDecorator.h"
#include "model/FacingPages.h"

#include <vector>

wxIMPLEMENT_CLASS(CalendarRoot, BookRoot);

CalendarRoot::CalendarRoot(const PageLayout* layout, const LayoutVariant* variant,
                           const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = CreateSpread();
}

CalendarRoot::~CalendarRoot() = default;

void CalendarRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    coverSpread_->Accept(visitor);
    AcceptSpreads(visitor);
    visitor.VisitRootEnd(this);
}

bool CalendarRoot::HasFacingPages() { return false; }
bool CalendarRoot::FirstPagesUseCoverPadding() { return true; }
bool CalendarRoot::HasFullPageMargins() { return true; }
bool CalendarRoot::HasFullCoverMargins() { return true; }
bool CalendarRoot::HasFacingCover() { return false; }
bool CalendarRoot::CoverInPageCount() { return false; }
unsigned CalendarRoot::GetTotalPageCount() { return GetPageCount(); }

bool CalendarRoot::MovePage(unsigned from, unsigned to)
{
    const unsigned count = GetPageCount();
    if (from == to || from >= count || to >= count)
        return false;
    // Take every page out in order, move one, and lay them out again two a
    // spread: the pages between shift across the spread borders.
    std::vector<std::unique_ptr<ElementContainer>> pages;
    for (unsigned k = 0; k < GetSpreadCount(); ++k) {
        FacingPages* spread = GetSpread(k);
        pages.push_back(spread->SetLeftPage(nullptr));
        pages.push_back(spread->SetRightPage(nullptr));
    }
    std::unique_ptr<ElementContainer> moving = std::move(pages[from]);
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + (from < to ? to - 1 : to), std::move(moving));
    for (size_t i = 0; i < pages.size(); ++i) {
        FacingPages* spread = GetSpread(unsigned(i / 2));
        if (i % 2 == 0)
            spread->SetLeftPage(std::move(pages[i]));
        else
            spread->SetRightPage(std::move(pages[i]));
    }
    return true;
}

bool CalendarRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    if (GetPageCount() % 2 == 0)
        PutLeft(AppendSpread(), page);
    else
        PutRight(GetLastSpread(), page);
    page->SetPageKind(kPageLeft);
    return true;
}

unsigned CalendarRoot::GetPageCount() { return CountListPages(); }
BookPage* CalendarRoot::GetPage(unsigned index) { return GetListPage(index); }

unsigned CalendarRoot::RemoveLastPages(unsigned count)
{
    const unsigned removing = std::min(count, GetPageCount());
    for (unsigned i = 0; i < removing; ++i)
        RemoveLastListPage();
    return removing;
}

unsigned CalendarRoot::GetPageIndex(BookPage* page) { return GetListPageIndex(page); }

bool CalendarRoot::AddCoverPage(BookPage* page)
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

unsigned CalendarRoot::GetCoverPageCount() { return CountCoverPagesLeftFirst(); }

BookPage* CalendarRoot::GetCoverPage(unsigned index)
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

FacingPages* CalendarRoot::GetCoverSpread() { return coverSpread_.get(); }
bool CalendarRoot::SetSpine(Spine*) { return false; }
Spine* CalendarRoot::GetSpine() { return nullptr; }
