// The notebook tab: a face with rounded top corners in "tabBackground", or
// "tabActiveBackground" one pixel taller while pressed or active, showing
// its image (the active image while pressed or active) or, without a valid
// image, its label centred in "tabText"/"tabActiveText". Tabs have no
// disabled look. The notebook makes text tabs (two null bitmaps) and marks
// the shown page's tab with SetActive.
#pragma once

#include "controls/CustomButton.h"
#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>

class CustomButton3 : public CustomButton {
public:
    // The bitmaps are kept as copies; null bitmaps make a text tab.
    CustomButton3(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                  const wxBitmap& bitmap, const wxBitmap& activeBitmap);

    // The image's size, or the label's extent without one.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;
    // Per axis the larger of content + 8 and the base rule.
    wxSize GetMinSize() const override;

private:
    DeviceBitmap bitmap_;
    DeviceBitmap activeBitmap_;

    wxDECLARE_CLASS(CustomButton3);
};
