/*
 * Walks the book as a visitor and boils it down to one yes or no: the overrides here pass their
 * node to Check, which keeps the answer in one flag. Nothing resets that flag, so each walk needs
 * a fresh validator.
 */
#include "model/BookValidator.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingCoverPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"

void BookValidator::Check(BookNode* node)
{
    // A null node is skipped and leaves the result as it was.
    if (complete_ && node != nullptr)
        complete_ = node->IsComplete();
}

void BookValidator::VisitRootBegin(BookRoot* root) { Check(root); }
void BookValidator::VisitSpreadBegin(FacingPages* spread) { Check(spread); }
void BookValidator::VisitCoverSpreadBegin(FacingCoverPages* spread) { Check(spread); }
void BookValidator::VisitSpineBegin(Spine* spine) { Check(spine); }
void BookValidator::VisitPageBegin(BookPage* page) { Check(page); }
void BookValidator::VisitBackground(ImageElement* element) { Check(element); }
void BookValidator::VisitText(TextElement* element) { Check(element); }
void BookValidator::VisitImage(ImageElement* element) { Check(element); }
