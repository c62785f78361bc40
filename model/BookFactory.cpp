/*
 * Turns the names of a format, variant and cover into a book. The names are looked up in the
 * layouts, the product and cover types pick the root class, and the finished root moves into a new
 * Book. CreateBook then has AddInitialPages fill it, while CreateEmptyBook stops before that. A
 * failed lookup or an unsupported combination travels back through these calls as null.
 */
#include "model/BookFactory.h"

#include "model/BookPage.h"
#include "model/CalendarRoot.h"
#include "model/FacingCalendarRoot.h"
#include "model/HardcoverRoot.h"
#include "model/LayflatRoot.h"
#include "model/PostcardRoot.h"
#include "model/SoftcoverRoot.h"
#include "model/Spine.h"
#include "render/RectHelpers.h"
#include "resources/PageLayoutMap.h"

// A null layout map is replaced by an empty one, so lookups need no null check and simply find no
// format.
BookFactory::BookFactory(std::unique_ptr<PageLayoutMap> layouts, int32_t coordinateScale,
                         const wxString& layoutHash, const wxString& barcodeText,
                         ImageProxyFactory* imageFactory)
    : coordinateScale_(coordinateScale),
      layoutHash_(layoutHash),
      barcodeText_(barcodeText),
      layouts_(layouts ? std::move(layouts) : std::make_unique<PageLayoutMap>()),
      imageFactory_(imageFactory)
{
}

// Defined here because the header only declares PageLayoutMap, and the unique_ptr needs the full
// type to delete it.
BookFactory::~BookFactory() = default;

RefPtr<Book> BookFactory::CreateBook(const wxString& layoutName, const wxString& variantName,
                                     const wxString& coverName, unsigned pageCount)
{
    RefPtr<Book> book = CreateEmptyBook(layoutName, variantName, coverName);
    if (book)
        AddInitialPages(*book, pageCount);
    return book;
}

RefPtr<Book> BookFactory::CreateEmptyBook(const wxString& layoutName,
                                          const wxString& variantName, const wxString& coverName)
{
    // The lookup may give null; CreateBookFromLayout checks for that.
    return CreateBookFromLayout(layouts_->Find(layoutName), variantName, coverName);
}

RefPtr<Book> BookFactory::CreateBookFromLayout(const PageLayout* layout,
                                               const wxString& variantName,
                                               const wxString& coverName)
{
    if (!layout)
        return nullptr;
    const Cover* cover = layout->FindCover(coverName);
    if (!cover)
        return nullptr;
    const LayoutVariant* variant = layout->FindLayoutVariant(variantName);
    // A missing variant is no failure, unlike a missing cover: the default steps in, and if there
    // is none either, the root is built with null.
    if (!variant)
        variant = layout->GetDefaultVariant();
    std::unique_ptr<BookRoot> root = CreateRoot(layout, variant, cover);
    if (!root)
        return nullptr;
    // Has to come before the next line, which moves the root into the book and leaves this pointer
    // empty.
    root->SetBarcodeText(barcodeText_);
    return RefPtr<Book>::Adopt(new Book(std::move(root), imageFactory_, layoutHash_));
}

std::unique_ptr<BookRoot> BookFactory::CreateRoot(const PageLayout* layout,
                                                  const LayoutVariant* variant,
                                                  const Cover* cover) const
{
    // The cover type decides the class for photo books, folding cards and calendars; the remaining
    // products ignore it.
    const int32_t coverType = cover->GetType();
    switch (layout->GetType()) {
    case kProductPhotoBook:
    case kProductFoldingCard:
        switch (coverType) {
        case kCoverNone:
        case kCoverHard:
        case kCoverSoft:
            return std::make_unique<HardcoverRoot>(layout, variant, cover);
        case kCoverLayflat:
            return std::make_unique<LayflatRoot>(layout, variant, cover);
        case kCoverPage:
        case kCoverPages:
        case kCoverFacing:
        case kCoverVertical:
        case kCoverDuplex:
            return std::make_unique<SoftcoverRoot>(layout, variant, cover);
        // A cover type not listed above gives no root, and so no book, rather than a guess at the
        // nearest class.
        default:
            return nullptr;
        }
    case kProductCalendar:
        if (coverType == kCoverDuplex)
            return std::make_unique<FacingCalendarRoot>(layout, variant, cover);
        return std::make_unique<CalendarRoot>(layout, variant, cover);
    case kProductGreetingCard:
        return std::make_unique<PostcardRoot>(layout, variant, cover, true);
    case kProductPostcard:
    case kProductFlipchart:
    case kProductCanvas:
        return std::make_unique<PostcardRoot>(layout, variant, cover, false);
    }
    // Reached only for a product type that no case names, since every case above returns.
    return nullptr;
}

namespace {
void AddCoverPages(Book& book, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        std::unique_ptr<BookPage> page = book.CreateCoverPage();
        // The root takes a raw pointer, so ownership is given up only after it has accepted the
        // page. A refused page is still held by the unique_ptr and deleted at the end of the
        // round.
        if (book.GetRoot()->AddCoverPage(page.get()))
            page.release();
    }
}

void AddPlainPages(Book& book, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        std::unique_ptr<BookPage> page = book.CreatePage();
        // Same handover as for cover pages: releasing before the answer is known would leak a
        // refused page.
        if (book.GetRoot()->AddPage(page.get()))
            page.release();
    }
}
} // namespace

void BookFactory::AddInitialPages(Book& book, unsigned pageCount)
{
    BookRoot* root = book.GetRoot();
    const Cover* cover = root->GetCover();
    const int32_t coverType = cover->GetType();
    switch (root->GetPageLayout()->GetType()) {
    case kProductPhotoBook:
        // Photo books with other cover types start with plain pages only. Here the covers come
        // first, then the spine, then the plain pages at the end of the method.
        if (coverType == kCoverHard || coverType == kCoverSoft || coverType == kCoverLayflat) {
            AddCoverPages(book, 2);
            // The spine for the pages asked for, before rounding; adding the
            // pages moves it on.
            auto spine = std::make_unique<Spine>(root, cover->FindSpineVariant(pageCount));
            if (root->SetSpine(spine.get()))
                spine.release();
        }
        break;
    case kProductCalendar:
        if (coverType == kCoverPage) {
            AddCoverPages(book, 1);
        } else if (coverType == kCoverPages) {
            AddCoverPages(book, 2);
        } else if (coverType == kCoverDuplex) {
            AddCoverPages(book, 2);
            // Each page asked for becomes two plain pages with this cover, so 12 gives 24.
            pageCount *= 2;
        }
        break;
    case kProductPostcard:
    case kProductGreetingCard:
    case kProductFlipchart:
        AddCoverPages(book, 2);
        break;
    case kProductFoldingCard:
        // These four come on top of the pages asked for: a count of 3 ends with 4 + 4 = 8 plain
        // pages.
        AddPlainPages(book, 4);
        break;
    case kProductCanvas:
        AddCoverPages(book, 1);
        break;
    }
    // The remainder is 1 for odd counts: 13 becomes 14, 12 stays 12 and 0 adds nothing. A photo
    // book asked for with 25 pages gets its spine chosen for 25 but 26 pages added.
    AddPlainPages(book, pageCount + pageCount % 2);
}

std::set<wxString> BookFactory::FindCompatibleLayouts(const wxString& layoutName) const
{
    std::set<wxString> names;
    const PageLayout* chosen = layouts_->Find(layoutName);
    if (!chosen)
        return names;
    // Sizes are compared in whole units, as int() drops any fraction on both sides alike.
    const wxSize minimum(int(chosen->GetPageWidth()), int(chosen->GetPageHeight()));
    for (const PageLayout& candidate : *layouts_) {
        const wxSize size(int(candidate.GetPageWidth()), int(candidate.GetPageHeight()));
        // The product type is compared first, so formats of another type are never measured. The
        // set returns the names sorted, each once.
        if (candidate.GetType() == chosen->GetType() && IsAspectCompatible(size, minimum, 0.1))
            names.insert(candidate.GetName());
    }
    return names;
}
