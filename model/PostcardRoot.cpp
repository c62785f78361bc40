#include "model/PostcardRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/PostcardBackDecorator.h"

wxIMPLEMENT_CLASS(PostcardRoot, BookRoot);

PostcardRoot::PostcardRoot(const PageLayout* layout, const LayoutVariant* variant,
                           const Cover* cover, bool greetingCard)
    : BookRoot(layout, variant, cover), greetingCard_(greetingCard)
{
    coverSpread_ = CreateSpread();
}

PostcardRoot::~PostcardRoot() = default;

void PostcardRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    coverSpread_->Accept(visitor);
    visitor.VisitRootEnd(this);
}

bool PostcardRoot::HasFacingPages() { return false; }
bool PostcardRoot::FirstPagesUseCoverPadding() { return true; }
bool PostcardRoot::HasFullPageMargins() { return true; }
bool PostcardRoot::HasFullCoverMargins() { return true; }
bool PostcardRoot::HasFacingCover() { return false; }
bool PostcardRoot::CoverInPageCount() { return false; }
unsigned PostcardRoot::GetTotalPageCount() { return GetCoverPageCount(); }

bool PostcardRoot::AddPage(BookPage*) { return false; }
unsigned PostcardRoot::GetPageCount() { return 0; }
BookPage* PostcardRoot::GetPage(unsigned) { return nullptr; }
unsigned PostcardRoot::RemoveLastPages(unsigned) { return 0; }
unsigned PostcardRoot::GetPageIndex(BookPage*) { return 0; }

bool PostcardRoot::AddCoverPage(BookPage* page)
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
        if (!greetingCard_) {
            page->SetEditable(false);
            page->SetBackDecorator(std::make_unique<PostcardBackDecorator>(page));
        }
        return true;
    }
    return false;
}

unsigned PostcardRoot::GetCoverPageCount() { return CountCoverPagesLeftFirst(); }

BookPage* PostcardRoot::GetCoverPage(unsigned index)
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

FacingPages* PostcardRoot::GetCoverSpread() { return coverSpread_.get(); }
bool PostcardRoot::SetSpine(Spine*) { return false; }
Spine* PostcardRoot::GetSpine() { return nullptr; }
