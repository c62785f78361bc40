// The large button with a picture and its label below it, on a rounded
// face ("buttonBackground", "buttonActiveBackground" while pressed or
// active) inside an 8-pixel padding: the picture centred horizontally at
// the top of the inside (centred both ways without a label), the label
// centred below it, aligned to the top. Without a valid picture the label
// takes the whole inside. The active picture shows while pressed or active.
#pragma once

#include "controls/CustomButton.h"

#include <wx/bitmap.h>

#include <memory>

class TextBlock;

class LargeVCustomButton : public CustomButton {
public:
    // The bitmaps are kept as copies; null bitmaps are allowed.
    LargeVCustomButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                       const wxBitmap& bitmap, const wxBitmap& activeBitmap);
    ~LargeVCustomButton() override;

    // Keeps copies; neither repaints nor forgets the content size.
    void SetBitmaps(const wxBitmap& bitmap, const wxBitmap& activeBitmap);

    // The picture's width and its height plus the label's, or the measured
    // label without a picture.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;
    // Per axis the larger of content + 16 and the base rule.
    wxSize GetMinSize() const override;

private:
    wxBitmap bitmap_;
    wxBitmap activeBitmap_;
    std::unique_ptr<TextBlock> textBlock_;
    int radius_ = 10;

    wxDECLARE_CLASS(LargeVCustomButton);
};
