// A book root for the page and spine tests: a format and cover a test
// fills in, and the binding answers as public fields it sets.
#pragma once

#include "model/BookRoot.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <memory>

// A4-like page at 300 dpi: 1000 x 1400, bleed 20, snap 10; a hard cover of
// 1100 x 1500 pages, bleed 30, snap 15, with distinct paddings everywhere.
inline PageLayoutFields TestPageLayoutFields()
{
    PageLayoutFields fields;
    fields.width = fields.pageWidth = 1000;
    fields.height = fields.pageHeight = 1400;
    fields.margin = 20;
    fields.snap = 10;
    fields.dpi = 300;
    return fields;
}

inline CoverFields TestCoverFields(CoverType type = kCoverHard)
{
    CoverFields fields;
    fields.type = type;
    fields.pageWidth = 1100;
    fields.pageHeight = 1500;
    fields.margin = 30;
    fields.snap = 15;
    fields.background = true;
    fields.paddingInside = 1;
    fields.paddingOutside = 2;
    fields.paddingTop = 3;
    fields.paddingBottom = 4;
    fields.coverInside = 11;
    fields.coverOutside = 12;
    fields.coverTop = 13;
    fields.coverBottom = 14;
    return fields;
}

struct PageTestFormat {
    PageTestFormat(const PageLayoutFields& layoutFields, const CoverFields& coverFields)
        : layout(std::make_unique<PageLayout>("test", "Test", layoutFields)),
          cover(std::make_unique<Cover>("cover", "Cover", coverFields))
    {
    }
    std::unique_ptr<PageLayout> layout;
    std::unique_ptr<Cover> cover;
};

class PageTestRoot : private PageTestFormat, public BookRoot {
public:
    explicit PageTestRoot(const PageLayoutFields& layoutFields = TestPageLayoutFields(),
                          const CoverFields& coverFields = TestCoverFields())
        : PageTestFormat(layoutFields, coverFields),
          BookRoot(PageTestFormat::layout.get(), nullptr, PageTestFormat::cover.get())
    {
    }
    // For a root over a format that someone else keeps (the demo layouts).
    PageTestRoot(const PageLayout* layout, const Cover* cover)
        : PageTestFormat(TestPageLayoutFields(), TestCoverFields()), BookRoot(layout, nullptr, cover)
    {
    }

    bool firstPagesUseCoverPadding = false;
    bool fullPageMargins = false;
    bool fullCoverMargins = false;
    unsigned pageCount = 20;
    unsigned coverPageCount = 2;
    unsigned pageIndex = 7;

    bool HasFacingPages() override { return true; }
    bool FirstPagesUseCoverPadding() override { return firstPagesUseCoverPadding; }
    bool HasFullPageMargins() override { return fullPageMargins; }
    bool HasFullCoverMargins() override { return fullCoverMargins; }
    bool HasFacingCover() override { return false; }
    bool CoverInPageCount() override { return false; }
    unsigned GetTotalPageCount() override { return pageCount; }
    bool MoveSpread(unsigned, unsigned) override { return false; }
    bool AddPage(BookPage*) override { return false; }
    unsigned GetPageCount() override { return pageCount; }
    BookPage* GetPage(unsigned) override { return nullptr; }
    unsigned RemoveLastPages(unsigned) override { return 0; }
    unsigned GetPageIndex(BookPage*) override { return pageIndex; }
    bool AddCoverPage(BookPage*) override { return false; }
    unsigned GetCoverPageCount() override { return coverPageCount; }
    BookPage* GetCoverPage(unsigned) override { return nullptr; }
    FacingPages* GetCoverSpread() override { return nullptr; }
    bool SetSpine(Spine*) override { return false; }
    Spine* GetSpine() override { return nullptr; }

    // The editor's grid switch: 1 cm spacing, half of it as tolerance.
    void SwitchGridOn()
    {
        SetGridSpacing(1 / 2.54);
        SetGridSnapTolerance(0.5 / 2.54);
    }
};
