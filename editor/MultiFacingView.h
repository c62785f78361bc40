// The page overview of a photo book: one thumbnail per spread, captioned
// with its two page numbers (below it, or left of it where the pages lie one
// above the other). A bound cover's first and last spread stay in place.
#pragma once

#include "editor/MultiPageView.h"

#include <utility>

class MultiFacingView : public MultiPageView {
public:
    MultiFacingView(int orientation, bool vertical, GuiStyle* style);

    bool IsVertical() const { return vertical_; }

    // The two page numbers of thumbnail i of count, 0 for one not shown:
    // with a bound cover (not `padded`) the first spread has no left page
    // and the last no right one.
    static std::pair<unsigned, unsigned> GetCaptionNumbers(int i, int count, bool padded);

    wxSize GetThumbnailAspect() override;
    int GetThumbnailCount() override;
    PrintableArea* GetThumbnailNode(int i) override;
    int ThumbnailToPage(int i) override { return 2 * i; }
    int GetFirstMovable() override;
    int GetLastMovable() override;
    void MoveThumbnail(int from, int to) override;
    void DrawThumbnail(wxDC* dc, int i, int count, const wxRect& thumbnail) override;

protected:
    // Left of the thumbnail where the pages lie one above the other.
    wxRect GetCaptionArea(const wxRect& thumbnail) override;

private:
    bool vertical_;

    wxDECLARE_ABSTRACT_CLASS(MultiFacingView);
};
