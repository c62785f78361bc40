// A piece the photo-book wizard's pages build alike: a titled group frame
// with its content panel.
#pragma once

#include <wx/string.h>

class ControlDecorator;
class CustomPanel;
class GuiStyle;
class wxWindow;

struct WizardGroup {
    ControlDecorator* frame;
    CustomPanel* content;
};

// The frame on `page`, labelled, with a fresh content panel set into it.
WizardGroup MakeWizardGroup(GuiStyle* style, wxWindow* page, const wxString& label);
