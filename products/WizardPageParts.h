// Pieces the photo-book wizard's pages build alike: a titled group frame
// with its content panel, and the headline at one and a half times the
// page's font size in the skin's headline colour.
#pragma once

#include <wx/string.h>

class ControlDecorator;
class CustomPanel;
class GuiStyle;
class InfoPanel;
class wxWindow;

struct WizardGroup {
    ControlDecorator* frame;
    CustomPanel* content;
};

// The frame on `page`, labelled, with a fresh content panel set into it.
WizardGroup MakeWizardGroup(GuiStyle* style, wxWindow* page, const wxString& label);
InfoPanel* MakeWizardHeadline(GuiStyle* style, wxWindow* page, const wxString& text);
