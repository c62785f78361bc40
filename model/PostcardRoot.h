// The root of single-sheet products (postcards, greeting cards, flipcharts,
// canvases): no pages beyond the cover spread's front (left) and back
// (right). The back of a postcard shows the fixed address side and is not
// editable; a greeting card's back stays free.
#pragma once

#include "model/BookRoot.h"

class PostcardRoot : public BookRoot {
public:
    PostcardRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover,
                 bool greetingCard);
    ~PostcardRoot() override;

    void Accept(BookNodeVisitor& visitor) override;

    bool HasFacingPages() override;
    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    bool HasFullCoverMargins() override;
    bool HasFacingCover() override;
    bool CoverInPageCount() override;
    unsigned GetTotalPageCount() override;
    bool AddPage(BookPage* page) override;
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned RemoveLastPages(unsigned count) override;
    unsigned GetPageIndex(BookPage* page) override;
    bool AddCoverPage(BookPage* page) override;
    unsigned GetCoverPageCount() override;
    BookPage* GetCoverPage(unsigned index) override;
    FacingPages* GetCoverSpread() override;
    bool SetSpine(Spine* spine) override;
    Spine* GetSpine() override;

private:
    bool greetingCard_;

    wxDECLARE_CLASS(PostcardRoot);
};
