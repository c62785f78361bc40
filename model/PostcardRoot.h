// The root of single-sheet products (postcards, greeting cards, flipcharts,
// canvases): no pages beyond the cover spread's front (left) and back
// (right). The back of a postcard shows the fixed address side and is not
// editable; a greeting card's back stays free.
#pragma once

#include "model/SheetRoot.h"

class PostcardRoot : public SheetRoot {
public:
    PostcardRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover,
                 bool greetingCard);

    // The cover spread only.
    void Accept(BookNodeVisitor& visitor) override;
    // The cover page count.
    unsigned GetTotalPageCount() override;
    // There are no pages beside the cover ones: false, 0 or null.
    bool AddPage(BookPage* page) override;
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned RemoveLastPages(unsigned count) override;
    unsigned GetPageIndex(BookPage* page) override;

protected:
    std::unique_ptr<SimpleDecorator> CreateBackSide(BookPage* page) override;

private:
    bool greetingCard_;

    wxDECLARE_CLASS(PostcardRoot);
};
