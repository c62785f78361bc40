/*
 * Builds a small book for tests from one setup struct. Control runs from a format whose cover is
 * rebuilt with the wanted type and padding, to the cover spread, the optional spine and then the
 * inner spreads, filled page by page. The page queries walk the spreads anew on each call, so they
 * stay right after the last spreads are removed.
 */
#include "tests/editor/ViewTestRoot.h"

#include "model/Book.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/Spine.h"

ViewTestFormat::ViewTestFormat(CoverType coverType, uint32_t coverPadding)
{
    // Starting from the fields of the base format's cover leaves everything but the type and the
    // four paddings as it was.
    CoverFields fields = cover->GetFields();
    fields.type = coverType;
    fields.coverInside = fields.coverOutside = fields.coverTop = fields.coverBottom = coverPadding;
    cover = std::make_unique<Cover>("C", "C", fields);
}

// ViewTestFormat is the first base, so layout and cover exist before TestBookRoot receives their
// raw pointers.
ViewTestRoot::ViewTestRoot(const ViewTestRootSetup& setup)
    : ViewTestFormat(setup.coverType, setup.coverPadding),
      TestBookRoot(ViewTestFormat::layout.get(), ViewTestFormat::cover.get()),
      padded_(setup.firstPagesUseCoverPadding)
{
    coverSpread_ = CreateSpread();
    if (setup.coverPages >= 1)
        PutLeft(coverSpread_.get(), new BookPage(this));
    if (setup.coverPages >= 2)
        PutRight(coverSpread_.get(), new BookPage(this));
    // A single cover page sits on the left, so it becomes the back cover and there is no front
    // cover.
    if (setup.coverPadding > 0) {
        if (BookPage* back = LeftOf(coverSpread_.get()))
            back->SetPageKind(kPageBackCover);
        if (BookPage* front = RightOf(coverSpread_.get()))
            front->SetPageKind(kPageFrontCover);
    }
    if (setup.spine)
        spine_ = std::make_unique<Spine>(this, nullptr);

    FacingPages* spread = nullptr;
    for (unsigned page = 0; page < setup.pages; ++page) {
        // Without the padding the first page stands alone on the right.
        const unsigned slot = padded_ ? page : page + 1;
        // Three pages use slots 0, 1, 2 with padding, giving spreads of two and one. Without it
        // they use 1, 2, 3: the null check opens the first spread for slot 1, and slot 2 opens the
        // next.
        if (slot % 2 == 0 || !spread)
            spread = AppendSpread();
        if (slot % 2 == 0)
            PutLeft(spread, new BookPage(this));
        else
            PutRight(spread, new BookPage(this));
    }
}

ViewTestRoot::~ViewTestRoot() = default;

std::vector<BookPage*> ViewTestRoot::Pages() const
{
    std::vector<BookPage*> pages;
    for (unsigned s = 0; s < GetSpreadCount(); ++s) {
        for (BookPage* page : {LeftOf(GetSpread(s)), RightOf(GetSpread(s))})
            if (page)
                pages.push_back(page);
    }
    return pages;
}

unsigned ViewTestRoot::GetPageCount()
{
    return unsigned(Pages().size());
}

BookPage* ViewTestRoot::GetPage(unsigned index)
{
    // The index counts existing pages, not places, and gives null past the end.
    const std::vector<BookPage*> pages = Pages();
    return index < pages.size() ? pages[index] : nullptr;
}

void ViewTestRoot::DeleteLastSpreads(unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        RemoveLastSpread();
}

std::unique_ptr<Book> MakeViewTestBook(const ViewTestRootSetup& setup)
{
    return std::make_unique<Book>(std::make_unique<ViewTestRoot>(setup), nullptr, "");
}
