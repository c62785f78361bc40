// The large button with a picture and its label beside it: the picture
// stands at the left, vertically centred, the label 8 pixels right of it,
// left-aligned and vertically centred; without a label the picture is
// centred both ways.
#pragma once

#include "controls/LargePictureButton.h"

class LargeCustomButton : public LargePictureButton {
public:
    // The bitmaps are kept as copies; null bitmaps are allowed.
    LargeCustomButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                      const wxBitmap& bitmap, const wxBitmap& activeBitmap);

    // The picture's size, or the measured label without a picture.
    wxSize Measure(wxDC& dc) override;

protected:
    wxPoint PlacePicture(const wxSize& size, wxRect& inner) override;

private:
    wxDECLARE_CLASS(LargeCustomButton);
};
