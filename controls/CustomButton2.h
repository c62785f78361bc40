// The text button with a rounded face: the dialog buttons (OK, Cancel) and
// choice rows. With `alwaysActive` (the default) the face is always
// "buttonActiveBackground" with "buttonActiveText"; toggling owners clear it
// right after construction and mark their choice with SetActive, which
// shows the active colours, "buttonBackground"/"buttonText" otherwise. A
// disabled button keeps its face and writes in "buttonDisabledText". The
// pressed state does not change the look.
#pragma once

#include "controls/CustomButton.h"

#include <memory>

class TextBlock;

class CustomButton2 : public CustomButton {
public:
    CustomButton2(GuiStyle* skin, wxWindow* parent, int id, const wxString& label);
    ~CustomButton2() override;

    // The label wrapped at 1024 pixels, in the window font.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;
    // Per axis the larger of content + 8 and the base rule.
    wxSize GetMinSize() const override;
    // The narrowest size at which the label stands clear of the rounded
    // ends of the face: the label's width with the corner radius on either
    // side, the height of GetMinSize. For buttons meant to be only as wide
    // as their label ("Entf." in the cart): set it as their minimum size.
    wxSize GetCompactSize() const;

    bool alwaysActive = true;

private:
    std::unique_ptr<TextBlock> textBlock_;
    int radius_ = 10;

    wxDECLARE_CLASS(CustomButton2);
};
