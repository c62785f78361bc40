// A book root for model tests: a small format of its own (page 1000 x 800
// layout pixels at 300 dpi, margin 20, snap 10, maxScaling 4, one "pages"
// cover) and trivial answers to every binding question (no pages, no spine,
// nothing moves). Link vellora_test_model_support.
#pragma once

#include "model/BookRoot.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <memory>

struct TestFormat {
    explicit TestFormat(uint32_t maxScaling = 4);
    std::unique_ptr<PageLayout> layout;
    std::unique_ptr<Cover> cover;
};

class TestBookRoot : private TestFormat, public BookRoot {
public:
    explicit TestBookRoot(uint32_t maxScaling = 4);
    // With another format (not owned; it must outlive the root).
    explicit TestBookRoot(const PageLayout* layout);
    // With another format and cover, either borrowed; the cover may be null
    // (a product without one), which leaves the root unable to make spreads.
    TestBookRoot(const PageLayout* layout, const Cover* cover);

    bool HasFacingPages() override { return false; }
    bool FirstPagesUseCoverPadding() override { return false; }
    bool HasFullPageMargins() override { return true; }
    bool HasFullCoverMargins() override { return true; }
    bool HasFacingCover() override { return false; }
    bool CoverInPageCount() override { return false; }
    unsigned GetTotalPageCount() override { return 0; }
    bool MoveSpread(unsigned, unsigned) override { return false; }
    bool AddPage(BookPage*) override { return false; }
    unsigned GetPageCount() override { return 0; }
    BookPage* GetPage(unsigned) override { return nullptr; }
    unsigned RemoveLastPages(unsigned) override { return 0; }
    unsigned GetPageIndex(BookPage*) override { return 0; }
    bool AddCoverPage(BookPage*) override { return false; }
    unsigned GetCoverPageCount() override { return 0; }
    BookPage* GetCoverPage(unsigned) override { return nullptr; }
    FacingPages* GetCoverSpread() override { return nullptr; }
    bool SetSpine(Spine*) override { return false; }
    Spine* GetSpine() override { return nullptr; }
};
