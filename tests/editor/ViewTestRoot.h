// A book root for the navigation and caption tests: inner spreads of two
// pages each (the first spread holds only a right page unless the first
// pages use the cover padding), a cover spread of 0, 1 or 2 pages and an
// optional spine. Pages really are deleted when they go, so a strategy
// that kept a node past its removal shows up under the sanitizer.
#pragma once

#include "tests/support/TestBookRoot.h"

#include <memory>
#include <vector>

class Book;
class Spine;

struct ViewTestRootSetup {
    unsigned pages = 6;
    unsigned coverPages = 2;
    bool firstPagesUseCoverPadding = true;
    bool spine = false;
    CoverType coverType = kCoverPages;
    // Above 0: the cover pages are the back and front cover and keep this
    // padding on every side, so that the editor draws the blue line in them.
    uint32_t coverPadding = 0;
};

// The test format with a cover of the wanted type and padding.
struct ViewTestFormat : TestFormat {
    ViewTestFormat(CoverType coverType, uint32_t coverPadding);
};

class ViewTestRoot : private ViewTestFormat, public TestBookRoot {
public:
    explicit ViewTestRoot(const ViewTestRootSetup& setup);
    ~ViewTestRoot() override;

    bool FirstPagesUseCoverPadding() override { return padded_; }
    // The pages of the spreads in order, empty places skipped.
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned GetCoverPageCount() override { return CountCoverPagesLeftFirst(); }
    BookPage* GetCoverPage(unsigned index) override { return GetCoverPageLeftFirst(index); }
    FacingPages* GetCoverSpread() override { return coverSpread_.get(); }
    Spine* GetSpine() override { return spine_.get(); }
    bool MoveSpread(unsigned from, unsigned to) override { return BookRoot::MoveSpread(from, to); }

    // Takes the last `count` spreads away and deletes them with their pages.
    void DeleteLastSpreads(unsigned count);

private:
    std::vector<BookPage*> Pages() const;

    bool padded_;
    std::unique_ptr<Spine> spine_;
};

// A book over a ViewTestRoot, without picture factory.
std::unique_ptr<Book> MakeViewTestBook(const ViewTestRootSetup& setup);
