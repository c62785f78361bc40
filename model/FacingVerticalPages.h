// A spread of two pages one above the other (cover types "vertical" and
// "duplex"): the left page is the upper one. Size W x 2H of the format's
// page size.
#pragma once

#include "model/FacingPages.h"

class FacingVerticalPages : public FacingPages {
public:
    explicit FacingVerticalPages(BookRoot* root);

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
    wxDECLARE_CLASS(FacingVerticalPages);
};
