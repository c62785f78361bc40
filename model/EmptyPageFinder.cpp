#include "model/EmptyPageFinder.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"

EmptyPageFinder::EmptyPageFinder(BookRoot* root, std::vector<int>* result)
    : root_(root), result_(result)
{
}

void EmptyPageFinder::VisitPageBegin(BookPage* page)
{
    if (!page->IsComplete())
        result_->push_back(int(root_->GetPageIndex(page)));
}
