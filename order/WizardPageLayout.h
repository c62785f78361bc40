// The frame of every order wizard page: 40 pixels left and right, 20 above
// the body, between body and buttons and below the buttons, and the button
// row "Abbrechen" (5101), "< Zurück" (5107), "Weiter >" (5106) flush right.
// The host handles the three buttons.
#pragma once

class GuiStyle;
class wxSizer;
class wxWindow;

// Gives `page` its sizer: `body` stretching, then the button row.
void LayoutWizardPage(GuiStyle* style, wxWindow* page, wxSizer* body);
