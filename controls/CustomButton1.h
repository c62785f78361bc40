// The image button: the idle image, the pressed image while pressed or
// active, the disabled image when disabled, all centred. A missing (invalid)
// idle image makes it a text button: the label centred in "buttonText", or
// "buttonDisabledText" when disabled, without a face. A missing pressed or
// disabled image falls back to the idle one.
#pragma once

#include "controls/CustomButton.h"
#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>

class CustomButton1 : public CustomButton {
public:
    // The bitmaps are kept as copies (the pixel data is shared); null
    // bitmaps are allowed.
    CustomButton1(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                  const wxBitmap& bitmap, const wxBitmap& pressedBitmap,
                  const wxBitmap& disabledBitmap);

    const wxBitmap& GetBitmap() const { return bitmap_.GetBitmap(); }
    const wxBitmap& GetPressedBitmap() const { return pressedBitmap_.GetBitmap(); }
    const wxBitmap& GetDisabledBitmap() const { return disabledBitmap_.GetBitmap(); }

    // The idle image's size, or the label's extent without one.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;

private:
    DeviceBitmap bitmap_;
    DeviceBitmap pressedBitmap_;
    DeviceBitmap disabledBitmap_;

    wxDECLARE_CLASS(CustomButton1);
};
