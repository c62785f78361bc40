// The one place books come from. The application makes one factory at
// start-up with the page layouts (which the factory owns from then on), the
// coordinate scale, the layout hash, the client's barcode text and the
// image factory, and keeps it for the whole run: books point into its
// layouts, so it must outlive every book.
//
// The new-product wizard calls CreateBook, the book reader CreateEmptyBook
// (it adds the stored pages itself), the template choosers
// FindCompatibleLayouts. Failures answer null; nothing is reported.
#pragma once

#include "foundation/RefPtr.h"
#include "model/Book.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <set>

class ImageProxyFactory;
class PageLayout;
class PageLayoutMap;

class BookFactory {
public:
    BookFactory(std::unique_ptr<PageLayoutMap> layouts, int32_t coordinateScale,
                const wxString& layoutHash, const wxString& barcodeText,
                ImageProxyFactory* imageFactory);
    ~BookFactory();
    BookFactory(const BookFactory&) = delete;
    BookFactory& operator=(const BookFactory&) = delete;

    const PageLayoutMap& GetLayouts() const { return *layouts_; }
    // The book reader multiplies every position, size and border it reads
    // with it.
    int32_t GetCoordinateScale() const { return coordinateScale_; }
    const wxString& GetLayoutHash() const { return layoutHash_; }

    // A new product with its first cover pages, spine and pages; null for an
    // unknown format or cover, or a product the roots do not cover. An
    // unknown variant gives the format's default variant (or none).
    RefPtr<Book> CreateBook(const wxString& layoutName, const wxString& variantName,
                            const wxString& coverName, unsigned pageCount);
    // The same without any page.
    RefPtr<Book> CreateEmptyBook(const wxString& layoutName, const wxString& variantName,
                                 const wxString& coverName);
    RefPtr<Book> CreateBookFromLayout(const PageLayout* layout, const wxString& variantName,
                                      const wxString& coverName);
    // The cover pages and the spine the product starts with, then the page
    // count rounded up to an even number of plain pages (pages the root
    // refuses are dropped).
    void AddInitialPages(Book& book, unsigned pageCount);

    // The names of the formats of the same product type whose page is at
    // least as large as the named one's, with aspect ratios within a tenth;
    // the named format among them. Empty for an unknown name.
    std::set<wxString> FindCompatibleLayouts(const wxString& layoutName) const;

private:
    std::unique_ptr<BookRoot> CreateRoot(const PageLayout* layout, const LayoutVariant* variant,
                                         const Cover* cover) const;

    int32_t coordinateScale_;
    wxString layoutHash_;
    wxString barcodeText_;
    std::unique_ptr<PageLayoutMap> layouts_;
    ImageProxyFactory* imageFactory_;
};
