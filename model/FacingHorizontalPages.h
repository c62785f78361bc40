// A spread of two pages side by side: the content spreads of books,
// calendars and cards. Size 2W x H of the format's page size.
#pragma once

#include "model/FacingPages.h"

class FacingHorizontalPages : public FacingPages {
public:
    explicit FacingHorizontalPages(BookRoot* root);

    wxSize GetSize() override;
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    int GetRangeMask() override { return 15; }
    wxPoint GetSecondPageOffset() override;
    // Fits the spread, then each page into its half of the drawn rectangle.
    void Place(const wxRect& target) override;

protected:
    void SplitRect(const wxRect& rect, wxRect* first, wxRect* second) override;
    void DrawFold(RenderContext& context, const wxRect& rect) override;

private:
    wxDECLARE_CLASS(FacingHorizontalPages);
};
