/*
 * Answers the layout questions with constants and leaves page and cover look-ups to helpers
 * inherited from BookRoot. The constructor makes coverSpread_, which Accept and AddCoverPage then
 * use without a null test. Cover pages get their side and kind from the order in which they are
 * added.
 */
#include "model/SheetRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/SimpleDecorator.h"

SheetRoot::SheetRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover)
    : BookRoot(layout, variant, cover)
{
    coverSpread_ = CreateSpread();
}

void SheetRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    coverSpread_->Accept(visitor);
    AcceptSpreads(visitor);
    visitor.VisitRootEnd(this);
}

bool SheetRoot::HasFacingPages() { return false; }
bool SheetRoot::FirstPagesUseCoverPadding() { return true; }
bool SheetRoot::HasFullPageMargins() { return true; }
bool SheetRoot::HasFullCoverMargins() { return true; }
bool SheetRoot::HasFacingCover() { return false; }
bool SheetRoot::CoverInPageCount() { return false; }
// Goes through the virtual GetPageCount, so a product that overrides that changes the total too.
// Cover pages do not count: two of them and 24 list pages give 24.
unsigned SheetRoot::GetTotalPageCount() { return GetPageCount(); }

unsigned SheetRoot::GetPageCount() { return CountListPages(); }
BookPage* SheetRoot::GetPage(unsigned index) { return GetListPage(index); }

unsigned SheetRoot::RemoveLastPages(unsigned count) { return RemoveLastListPages(count); }

unsigned SheetRoot::GetPageIndex(BookPage* page) { return GetListPageIndex(page); }

bool SheetRoot::AddCoverPage(BookPage* page)
{
    // Tested before the spread is touched, so a refused page keeps its kind and takes no side.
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
        // The page already has its side and kind when CreateBackSide sees it. A null result skips
        // the block and leaves the page's editable state alone; otherwise the page takes over the
        // decorator.
        if (std::unique_ptr<SimpleDecorator> backSide = CreateBackSide(page)) {
            page->SetEditable(false);
            page->SetBackDecorator(std::move(backSide));
        }
        return true;
    }
    return false;
}

unsigned SheetRoot::GetCoverPageCount() { return CountCoverPagesLeftFirst(); }

BookPage* SheetRoot::GetCoverPage(unsigned index) { return GetCoverPageLeftFirst(index); }

FacingPages* SheetRoot::GetCoverSpread() { return coverSpread_.get(); }
bool SheetRoot::SetSpine(Spine*) { return false; }
Spine* SheetRoot::GetSpine() { return nullptr; }
