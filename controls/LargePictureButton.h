// The common base of the large buttons that show a picture with their
// label: a rounded face ("buttonBackground", "buttonActiveBackground" while
// pressed or active) inside an 8-pixel padding, the active picture while
// pressed or active, and the label laid out by a TextBlock in what is left
// of the inside. Each kind measures its content and says where the picture
// stands; without a valid picture the label takes the whole inside.
#pragma once

#include "controls/CustomButton.h"
#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>

#include <memory>

class TextBlock;

class LargePictureButton : public CustomButton {
public:
    ~LargePictureButton() override;

    // Keeps copies; neither repaints nor forgets the content size.
    void SetBitmaps(const wxBitmap& bitmap, const wxBitmap& activeBitmap);

    void DrawButton(wxDC& dc, const wxRect& rect) override;
    // Per axis the larger of content + 16 and the base rule.
    wxSize GetMinSize() const override;

protected:
    // The bitmaps are kept as copies; null bitmaps are allowed. The label's
    // block gets the alignments given (TextBlock's constants).
    LargePictureButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                       const wxBitmap& bitmap, const wxBitmap& activeBitmap, int hAlign,
                       int vAlign);

    // Where a picture of `size` stands inside `inner`; takes the room it
    // needs off `inner`, which the label then fills.
    virtual wxPoint PlacePicture(const wxSize& size, wxRect& inner) = 0;

    const wxBitmap& GetBitmap() const { return bitmap_.GetBitmap(); }
    TextBlock& GetTextBlock() { return *textBlock_; }

private:
    DeviceBitmap bitmap_;
    DeviceBitmap activeBitmap_;
    std::unique_ptr<TextBlock> textBlock_;
    int radius_ = 10;
};
