// Asks which pages receive a background colour: this page, this spread,
// all pages without a background picture, or all pages (their pictures are
// removed). Changes nothing; the editor views act on the answer.
//
// Use: make it on the stack, ShowModal (wxID_OK or wxID_CANCEL), and after
// OK read GetRange, which looks at the radio buttons when called.
#pragma once

#include <wx/dialog.h>

class GuiStyle;

class SelectPageRangeDialog : public wxDialog {
public:
    enum {
        kThisPageId = 6000,
        kThisSpreadId = 6001,
        kPagesWithoutPictureId = 6002,
        kAllPagesId = 6003,
    };

    // onSpread: the product's pages lie in spreads ("diese Doppelseite" is
    // offered).
    SelectPageRangeDialog(bool onSpread, GuiStyle* style, wxWindow* parent, const wxString& title);

    // 0 this page, 1 this spread, 2 all pages without background picture,
    // 3 all pages, removing their background pictures.
    int GetRange() const;

private:
    bool onSpread_;
};
