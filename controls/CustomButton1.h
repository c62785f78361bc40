// The image button: the idle image, the pressed image while pressed or
// active, the disabled image when disabled, all centred. A missing (invalid)
// idle image makes it a text button: the label centred in "buttonText", or
// "buttonDisabledText" when disabled, without a face. A missing pressed or
// disabled image falls back to the idle one.
#pragma once

#include "controls/CustomButton.h"

#include <wx/bitmap.h>

class CustomButton1 : public CustomButton {
public:
    // The bitmaps are kept as copies (the pixel data is shared); null
    // bitmaps are allowed.
    CustomButton1(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                  const wxBitmap& bitmap, const wxBitmap& pressedBitmap,
                  const wxBitmap& disabledBitmap);

    const wxBitmap& GetBitmap() const { return bitmap_; }
    const wxBitmap& GetPressedBitmap() const { return pressedBitmap_; }
    const wxBitmap& GetDisabledBitmap() const { return disabledBitmap_; }

    // The idle image's size, or the label's extent without one.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;

private:
    wxBitmap bitmap_;
    wxBitmap pressedBitmap_;
    wxBitmap disabledBitmap_;

    wxDECLARE_CLASS(CustomButton1);
};
