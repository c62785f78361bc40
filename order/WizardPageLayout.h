// The frame of every order wizard page: 40 pixels left and right, 20 above
// the body, between body and buttons and below the buttons, and the button
// row flush right: "Abbrechen", "< Zurück", "Weiter >" unless the page names
// buttons of its own. The host handles the three buttons. The body scrolls
// on its own when the page needs more height than the display gives, so
// the button row stays on the screen.
#pragma once

#include <initializer_list>

class GuiStyle;
class MainDialogPlugin;
class wxSizer;

// Window ids of the wizard buttons every order page has.
enum WizardButtonId {
    kWizardCancelButton = 5101, // "Abbrechen": leaves the wizard
    kWizardNextButton = 5106,   // "Weiter >" (the export page's "Exportieren")
    kWizardBackButton = 5107,   // "< Zurück"
};

// One button of the row: its window id and label.
struct WizardButton {
    int id;
    const wchar_t* label;
};

// Gives `page` its sizer: `body` stretching, then the row of the three
// wizard buttons. The windows `body` places move from the page onto the
// page's scrolling part, which holds the body.
void LayoutWizardPage(GuiStyle* style, MainDialogPlugin* page, wxSizer* body);
// The same with the row of `buttons`, in their order, 20 pixels apart.
void LayoutWizardPage(GuiStyle* style, MainDialogPlugin* page, wxSizer* body,
                      std::initializer_list<WizardButton> buttons);
