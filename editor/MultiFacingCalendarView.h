// The page overview of a calendar whose two pages lie one above the other:
// one thumbnail per spread, showing its upper page and numbered below it.
// A bound cover's first and last spread stay in place.
#pragma once

#include "editor/MultiPageView.h"

class MultiFacingCalendarView : public MultiPageView {
public:
    MultiFacingCalendarView(int orientation, GuiStyle* style);

    wxSize GetThumbnailAspect() override;
    int GetThumbnailCount() override;
    PrintableArea* GetThumbnailNode(int i) override;
    int ThumbnailToPage(int i) override { return i; }
    int GetFirstMovable() override;
    int GetLastMovable() override;
    void MoveThumbnail(int from, int to) override;
    void DrawThumbnail(wxDC* dc, int i, int count, const wxRect& thumbnail) override;

private:
    wxDECLARE_ABSTRACT_CLASS(MultiFacingCalendarView);
};
