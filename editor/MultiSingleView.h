// The page overview of a calendar edited page by page: one thumbnail per
// page, numbered below it; every page may move.
#pragma once

#include "editor/MultiPageView.h"

class MultiSingleView : public MultiPageView {
public:
    MultiSingleView(int orientation, GuiStyle* style);

    wxSize GetThumbnailAspect() override;
    int GetThumbnailCount() override;
    PrintableArea* GetThumbnailNode(int i) override;
    int ThumbnailToPage(int i) override { return i; }
    int GetFirstMovable() override { return 0; }
    int GetLastMovable() override { return GetThumbnailCount() - 1; }
    void MoveThumbnail(int from, int to) override;
    void DrawThumbnail(wxDC* dc, int i, int count, const wxRect& thumbnail) override;

private:
    wxDECLARE_ABSTRACT_CLASS(MultiSingleView);
};

// The caption of the single-page overviews: i + 1 centred below the
// thumbnail.
void DrawThumbnailNumber(wxDC* dc, int i, const wxRect& thumbnail);
