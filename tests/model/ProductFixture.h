// A format and one cover made in code for the tests of spreads, roots and
// books: the page and cover sizes a test names, no barcode, no paddings.
#pragma once

#include "model/BookPage.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/SpineVariant.h"

#include <memory>

struct ProductFixture {
    explicit ProductFixture(CoverType coverType = kCoverHard, int pageWidth = 1000,
                            int pageHeight = 700, int coverWidth = 2000, int coverHeight = 1000,
                            ProductType productType = kProductPhotoBook)
    {
        PageLayoutFields fields;
        fields.type = productType;
        fields.width = fields.pageWidth = uint32_t(pageWidth);
        fields.height = fields.pageHeight = uint32_t(pageHeight);
        fields.margin = 10;
        fields.snap = 5;
        fields.dpi = 300;
        fields.drawBarcode = false;
        layout = std::make_unique<PageLayout>("P", "P", fields);
        CoverFields coverFields;
        coverFields.type = coverType;
        coverFields.width = coverFields.pageWidth = uint32_t(coverWidth);
        coverFields.height = coverFields.pageHeight = uint32_t(coverHeight);
        coverFields.margin = 20;
        coverFields.snap = 8;
        cover = std::make_unique<Cover>("C", "C", coverFields);
    }

    // A spine variant from `pages` pages on, `width` wide.
    const SpineVariant* AddSpine(uint32_t pages, uint32_t width)
    {
        return &cover->AddSpineVariant(
            std::make_unique<SpineVariant>(pages, width, cover->GetPageHeight()));
    }

    std::unique_ptr<PageLayout> layout;
    std::unique_ptr<Cover> cover;
};

// A page of `root` with the given kind, owned by the caller.
inline std::unique_ptr<BookPage> MakePage(BookRoot* root, int kind = 0)
{
    auto page = std::make_unique<BookPage>(root);
    if (kind != 0)
        page->SetPageKind(kind);
    return page;
}
