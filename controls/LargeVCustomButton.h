// The large button with a picture and its label below it: the picture
// centred horizontally at the top of the inside (centred both ways without
// a label), the label centred below it, aligned to the top.
#pragma once

#include "controls/LargePictureButton.h"

class LargeVCustomButton : public LargePictureButton {
public:
    // The bitmaps are kept as copies; null bitmaps are allowed.
    LargeVCustomButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                       const wxBitmap& bitmap, const wxBitmap& activeBitmap);

    // The picture's width and its height plus the label's, or the measured
    // label without a picture.
    wxSize Measure(wxDC& dc) override;

protected:
    wxPoint PlacePicture(const wxSize& size, wxRect& inner) override;

private:
    wxDECLARE_CLASS(LargeVCustomButton);
};
