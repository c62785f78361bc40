// The three-slice image button of the menus: a left end, a middle stretched
// to the width and a right end, from the active set while pressed or active,
// with the label centred over them in the given text colour (or
// "buttonDisabledText" when disabled). The slices stand at the top; the
// button never grows taller than its idle middle slice. A missing slice
// counts as 0 x 0.
//
// The stretched middle is cached per set and made again only when the
// width or the window's device scale changed since the last paint. All
// three slices are drawn at device resolution, so that no seam shows where
// they meet.
#pragma once

#include "controls/CustomButton.h"
#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>

#include <memory>

class TextBlock;

class BackgroundButton : public CustomButton {
public:
    // The slices are kept as copies (the pixel data is shared).
    BackgroundButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                     const wxColour& textColour, const wxBitmap& left, const wxBitmap& middle,
                     const wxBitmap& right, const wxBitmap& activeLeft,
                     const wxBitmap& activeMiddle, const wxBitmap& activeRight);
    ~BackgroundButton() override;

    // The idle slices' widths side by side, the idle middle's height.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;
    // The maximum width set, the idle middle's height.
    wxSize GetMaxSize() const override;

    const wxColour& GetTextColour() const { return textColour_; }
    // How many times a middle slice was stretched (for tests).
    int GetRescaleCount() const { return rescaleCount_; }

private:
    struct SliceSet {
        DeviceBitmap left, middle, right;
        // The middle stretched to the width of the last paint, at its
        // device scale.
        std::unique_ptr<wxBitmap> scaledMiddle;
        int scaledWidth = 0;
        double scaledScale = 0.0;
    };
    void DrawSlices(wxDC& dc, const wxRect& rect, SliceSet& set);

    wxColour textColour_;
    SliceSet idle_;
    SliceSet active_;
    std::unique_ptr<TextBlock> textBlock_;
    int rescaleCount_ = 0;

    wxDECLARE_CLASS(BackgroundButton);
};
