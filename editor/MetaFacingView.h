// A composite that shows both children in one picture: side by side when
// `vertical` (children whose pages lie one above the other are tall), one
// above the other otherwise. It is one view of one page; the children keep
// the view they were set to when they were built, and get no canvas.
#pragma once

#include "editor/MetaView.h"

class MetaFacingView : public MetaView {
public:
    MetaFacingView(BookView* first, BookView* second, bool vertical, bool ownsChildren);

    // Each child draws into its half; the halves are w / 2 (or h / 2) wide,
    // so an odd last column stays as the canvas painted it.
    void DrawPage(wxDC* dc, const wxRect& area) override;

    unsigned GetViewCount() override { return 1; }
    unsigned GetCurrentView() override { return 0; }
    void SetView(unsigned) override {}
    unsigned GetPageCount() override { return 1; }
    unsigned GetCurrentPage() override { return 0; }
    void SetPage(unsigned) override {}
    int GetCurrentPageKinds() override { return 0; }

private:
    bool vertical_;

    wxDECLARE_CLASS(MetaFacingView);
};
