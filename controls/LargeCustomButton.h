// The large button with a picture and its label beside it, on a rounded
// face ("buttonBackground", "buttonActiveBackground" while pressed or
// active) inside an 8-pixel padding. The picture stands at the left,
// vertically centred, the label 8 pixels right of it, left-aligned and
// vertically centred; without a label the picture is centred both ways,
// without a valid picture the label takes the whole inside. The active
// picture shows while pressed or active.
#pragma once

#include "controls/CustomButton.h"

#include <wx/bitmap.h>

#include <memory>

class TextBlock;

class LargeCustomButton : public CustomButton {
public:
    // The bitmaps are kept as copies; null bitmaps are allowed.
    LargeCustomButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                      const wxBitmap& bitmap, const wxBitmap& activeBitmap);
    ~LargeCustomButton() override;

    // Keeps copies; neither repaints nor forgets the content size.
    void SetBitmaps(const wxBitmap& bitmap, const wxBitmap& activeBitmap);

    // The picture's size, or the measured label without a picture.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;
    // Per axis the larger of content + 16 and the base rule.
    wxSize GetMinSize() const override;

private:
    wxBitmap bitmap_;
    wxBitmap activeBitmap_;
    std::unique_ptr<TextBlock> textBlock_;
    int radius_ = 10;

    wxDECLARE_CLASS(LargeCustomButton);
};
