/*
 * Represents a product whose pages are all on the cover spread: traversal and the total count go
 * to the cover, while the methods for further pages answer with fixed values.
 */
#include "model/PostcardRoot.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/PostcardBackDecorator.h"

wxIMPLEMENT_CLASS(PostcardRoot, BookRoot);

PostcardRoot::PostcardRoot(const PageLayout* layout, const LayoutVariant* variant,
                           const Cover* cover, bool greetingCard)
    : SheetRoot(layout, variant, cover), greetingCard_(greetingCard)
{
}

void PostcardRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    coverSpread_->Accept(visitor);
    visitor.VisitRootEnd(this);
}

unsigned PostcardRoot::GetTotalPageCount() { return GetCoverPageCount(); }

// The page is neither stored nor deleted here.
bool PostcardRoot::AddPage(BookPage*) { return false; }
unsigned PostcardRoot::GetPageCount() { return 0; }
BookPage* PostcardRoot::GetPage(unsigned) { return nullptr; }
unsigned PostcardRoot::RemoveLastPages(unsigned) { return 0; }
// The answer is 0 whatever page is given, so it does not show that the page was found.
unsigned PostcardRoot::GetPageIndex(BookPage*) { return 0; }

std::unique_ptr<SimpleDecorator> PostcardRoot::CreateBackSide(BookPage* page)
{
    // Null means no decorator, so no fixed address side is drawn over a greeting card's back.
    if (greetingCard_)
        return nullptr;
    return std::make_unique<PostcardBackDecorator>(page);
}
