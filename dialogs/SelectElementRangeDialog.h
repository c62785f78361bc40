// Asks which boxes receive the frame colour and width of the selected box:
// boxes of its kind or image and text boxes alike, on this page (or spread)
// or on all pages. Changes nothing; the editor views act on the answer.
//
// Use: make it on the stack, ShowModal (wxID_OK or wxID_CANCEL), and after
// OK read GetElementKind and GetRange, which look at the radio buttons when
// called.
#pragma once

#include <wx/dialog.h>

class GuiStyle;

class SelectElementRangeDialog : public wxDialog {
public:
    enum {
        kSameKindId = 6000,
        kBothKindsId = 6001,
        kThisPageId = 6002,
        kThisSpreadId = 6003,
        kAllPagesId = 6004,
    };

    // onSpread: the product's pages lie in spreads; isImageBox: the source
    // box is an image box (the labels name its kind first).
    SelectElementRangeDialog(bool onSpread, bool isImageBox, GuiStyle* style, wxWindow* parent,
                             const wxString& title);

    // 0 boxes of the source box's kind only, 1 image and text boxes.
    int GetElementKind() const;
    // 0 this page, 1 this spread, 2 all pages.
    int GetRange() const;

private:
    bool onSpread_;
    bool isImageBox_;
};
