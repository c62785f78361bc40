// The frame of every wizard page that has a row of buttons (the product
// wizards' form pages and the order pages): an optional headline at one and
// a half times the page's font size in the skin's headline colour, the
// page's body, and the row of buttons flush right at the foot, 20 pixels
// apart; 40 pixels left and right, 20 between body and buttons and below
// the buttons, and 20 above the body (12 above a headline, 8 below it).
//
// The body scrolls on its own: when the page needs more height than the
// display gives, the host (MainDialog) shrinks the body, so that the
// headline and the buttons stay on the screen.
//
// Use: in the page's constructor make the body's windows on the page, put
// them in a sizer, then call Build once; the frame becomes the page's
// sizer and the windows the body places move from the page onto its
// scrolling part (so make nothing on the page for the body afterwards: make
// it on GetScrollingPart). The buttons' clicks reach the page and then the
// host as button events with the buttons' ids: wxID_OK and wxID_FORWARD go
// on, wxID_BACKWARD goes back, wxID_CANCEL leaves the wizard.
#pragma once

#include <wx/string.h>

#include <vector>

class GuiStyle;
class InfoPanel;
class MainDialogPlugin;
class wxSizer;

// One button of the row: its window id and label.
struct WizardButton {
    int id;
    const wchar_t* label;
};

class WizardPageFrame {
public:
    using Buttons = std::vector<WizardButton>;

    // "Abbrechen", "< Zurück", "Weiter >" (wxID_FORWARD): the order pages.
    static Buttons CancelBackForward();
    // "Abbrechen", "Weiter >" (wxID_OK): the first page of a product wizard.
    static Buttons CancelNext();

    // Gives `page` its frame without a headline.
    static void Build(GuiStyle* style, MainDialogPlugin* page, wxSizer* body,
                      const Buttons& buttons);
    // The same under `headline`; answers the headline's panel.
    static InfoPanel* Build(GuiStyle* style, MainDialogPlugin* page, const wxString& headline,
                            wxSizer* body, const Buttons& buttons);
};
