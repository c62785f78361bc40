// One product format that the client offers (a photo book size, a calendar,
// a card, a canvas): page geometry and print resolution, the bindings it can
// be made with, the box arrangements and backgrounds offered for its pages,
// its variants and the options a customer may choose. Every new book is built
// from one format, one of its variants and one of its covers, and keeps
// plain pointers into it for the whole run.
//
// Lengths are layout pixels: pixels of the printed page at `dpi` (L mm is
// L / 25.4 * dpi). Built by the layout reader and checked with IsValid;
// read-only afterwards, so any thread may read it without locks.
#pragma once

#include "foundation/NamedObject.h"
#include "foundation/XMLExportable.h"
#include "resources/Background.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/Frame.h"
#include "resources/LayoutVariant.h"
#include "resources/OrderedNameMap.h"
#include "resources/OwnedList.h"
#include "resources/Page.h"
#include "resources/UserOption.h"

#include <cstdint>
#include <memory>
#include <vector>

// The product kinds; the keyword is also the product's name in the price
// list, the cart and the order, and the category of its work mode.
enum ProductType : int32_t {
    kProductPhotoBook = 0,    // "Vellora"
    kProductCalendar = 1,     // "Kalender"
    kProductPostcard = 2,     // "Postkarte"
    kProductGreetingCard = 3, // "Grusskarte"
    kProductFoldingCard = 4,  // "Klappkarte"
    kProductFlipchart = 5,    // "Flipchart"
    kProductCanvas = 6,       // "Leinwand"
};

// The scalar fields of a format, as the layout file gives them.
struct PageLayoutFields {
    ProductType type = kProductPhotoBook;
    uint32_t width = 0; // nominal size of the format
    uint32_t height = 0;
    uint32_t pageWidth = 0; // one page (the trim size)
    uint32_t pageHeight = 0;
    // The whole sheet of a calendar page (photo and calendar part), on which
    // the calendar decorators draw; the page size when either is 0.
    uint32_t outerWidth = 0;
    uint32_t outerHeight = 0;
    uint32_t margin = 0; // bleed beyond each page edge
    uint32_t snap = 0;   // distance of the snap guides from the page edges
    uint32_t dpi = 0;
    // The largest enlargement of an image in its box without a warning.
    uint32_t maxScaling = 2;
    // Carried for the wizard and the prices; nothing here computes with them.
    uint32_t minPages = 1;
    uint32_t maxPages = 1000;
    uint32_t pageIncrement = 1;
    bool drawBarcode = true;
};

class PageLayout : public NamedObject, public XMLExportable {
public:
    // Outer sizes of 0 become the page size. Makes the sample content layout,
    // the sample background and the full-page frame.
    PageLayout(const wxString& name, const wxString& displayName, const PageLayoutFields& fields);
    ~PageLayout() override;

    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    const PageLayoutFields& GetFields() const { return fields_; }
    ProductType GetType() const { return fields_.type; }
    uint32_t GetWidth() const { return fields_.width; }
    uint32_t GetHeight() const { return fields_.height; }
    uint32_t GetPageWidth() const { return fields_.pageWidth; }
    uint32_t GetPageHeight() const { return fields_.pageHeight; }
    uint32_t GetOuterWidth() const { return fields_.outerWidth; }
    uint32_t GetOuterHeight() const { return fields_.outerHeight; }
    uint32_t GetMargin() const { return fields_.margin; }
    uint32_t GetSnap() const { return fields_.snap; }
    uint32_t GetDpi() const { return fields_.dpi; }
    uint32_t GetMaxScaling() const { return fields_.maxScaling; }
    uint32_t GetMinPages() const { return fields_.minPages; }
    uint32_t GetMaxPages() const { return fields_.maxPages; }
    uint32_t GetPageIncrement() const { return fields_.pageIncrement; }
    bool DrawsBarcode() const { return fields_.drawBarcode; }

    // Everything below in file order.
    const std::vector<Page>& GetPages() const { return pages_; }
    const OrderedNameMap<Cover>& GetCovers() const { return covers_; }
    const OrderedNameMap<ContentLayout>& GetContentLayouts() const { return contentLayouts_; }
    const OrderedNameMap<Background>& GetBackgrounds() const { return backgrounds_; }
    const OrderedNameMap<LayoutVariant>& GetLayoutVariants() const { return variants_; }
    const OwnedList<UserOption>& GetUserOptions() const { return options_; }

    // Exact, case-sensitive lookups; null when absent.
    const Cover* FindCover(const wxString& name) const { return covers_.Find(name); }
    const LayoutVariant* FindLayoutVariant(const wxString& name) const
    {
        return variants_.Find(name);
    }
    const ContentLayout* FindContentLayout(const wxString& name) const
    {
        return contentLayouts_.Find(name);
    }
    const Background* FindBackground(const wxString& name) const
    {
        return backgrounds_.Find(name);
    }

    // The first in file order; null when there is none (a format without
    // variants is valid, so callers must expect a null variant).
    const LayoutVariant* GetDefaultVariant() const { return variants_.GetFirst(); }
    const Cover* GetDefaultCover() const { return covers_.GetFirst(); }
    const Background* GetDefaultBackground() const { return backgrounds_.GetFirst(); }

    // The first content layout in file order that has a frame set for
    // `mask`, or null.
    const ContentLayout* FindContentLayoutFor(uint32_t mask) const;

    // "<sample>": no frame sets, range 0 (previews of an empty page).
    const ContentLayout& GetSampleContentLayout() const { return *sampleContentLayout_; }
    // "<sample>": white, for every range.
    const Background& GetSampleBackground() const { return *sampleBackground_; }
    // An image box over the whole page.
    const Frame& GetFullPageFrame() const { return fullPageFrame_; }

    // At least one page, background, content layout and cover; every content
    // layout and cover valid, and every option of the format itself (the
    // options of covers are not checked).
    bool IsValid() const;

    // Building, by the layout reader. The map puts replace an object of the
    // same name at its place; each returns the object stored.
    void AddPage(const Page& page) { pages_.push_back(page); }
    Cover& AddCover(std::unique_ptr<Cover> cover) { return covers_.Put(std::move(cover)); }
    ContentLayout& AddContentLayout(std::unique_ptr<ContentLayout> layout)
    {
        return contentLayouts_.Put(std::move(layout));
    }
    Background& AddBackground(std::unique_ptr<Background> background)
    {
        return backgrounds_.Put(std::move(background));
    }
    LayoutVariant& AddLayoutVariant(std::unique_ptr<LayoutVariant> variant)
    {
        return variants_.Put(std::move(variant));
    }
    UserOption& AddUserOption(std::unique_ptr<UserOption> option)
    {
        return options_.Add(std::move(option));
    }

    // <PageLayout name width height dpi maxScaling pageWidth pageHeight
    // outerWidth outerHeight margin> with its pages. The type, snap, page
    // limits, barcode flag, display name and the maps are not written.
    bool WriteXML(XMLWriter& writer) const override;

    // The keyword of a product type; "" for any other number.
    static wxString GetProductTypeName(int32_t type);
    // False, leaving `type` as it was, for any text but the seven keywords.
    static bool ParseProductType(const wxString& text, ProductType& type);

private:
    PageLayoutFields fields_;
    std::vector<Page> pages_;
    OrderedNameMap<Cover> covers_;
    OrderedNameMap<ContentLayout> contentLayouts_;
    OrderedNameMap<Background> backgrounds_;
    OrderedNameMap<LayoutVariant> variants_;
    OwnedList<UserOption> options_;
    std::unique_ptr<ContentLayout> sampleContentLayout_;
    std::unique_ptr<Background> sampleBackground_;
    Frame fullPageFrame_;

    wxDECLARE_CLASS(PageLayout);
};
