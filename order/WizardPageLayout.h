// The frame of every order wizard page: 40 pixels left and right, 20 above
// the body, between body and buttons and below the buttons, and the button
// row "Abbrechen", "< Zurück", "Weiter >" flush right. The host handles the
// three buttons.
#pragma once

class GuiStyle;
class wxSizer;
class wxWindow;

// Window ids of the wizard buttons every order page has.
enum WizardButtonId {
    kWizardCancelButton = 5101, // "Abbrechen": leaves the wizard
    kWizardNextButton = 5106,   // "Weiter >" (the export page's "Exportieren")
    kWizardBackButton = 5107,   // "< Zurück"
};

// Gives `page` its sizer: `body` stretching, then the button row.
void LayoutWizardPage(GuiStyle* style, wxWindow* page, wxSizer* body);
